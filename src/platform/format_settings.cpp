/*
 * Every locale name yields the default en-US settings, and the process-wide default is built once,
 * on first use.
 */
#include "platform/format_settings.h"

namespace tarvane {

TFormatSettings TFormatSettings::Create(const std::string& /*ALocaleName*/) {
    return TFormatSettings{};
}

const TFormatSettings& DefaultFormatSettings() {
    static const TFormatSettings settings = TFormatSettings::Create("en-US");
    return settings;
}

} // namespace tarvane
