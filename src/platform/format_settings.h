#pragma once
// Number and date-time format settings, as used for converting values to and from text.

#include <string>

namespace tarvane {

// The conventions of one locale for writing numbers, dates and times.
struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    // Date and time patterns: d/dd day, M/MM month, yyyy year, h/hh hour, mm minute, ss second, AMPM marker.
    std::string ShortDateFormat = "M/d/yyyy";
    std::string LongTimeFormat = "h:mm:ss AMPM";

    // The settings of a locale by name; every name gives the "en-US" conventions, the only ones the
    // system writes its files with.
    static TFormatSettings Create(const std::string& ALocaleName = "en-US");
};

// The process-wide default settings (the user's locale in a desktop program; "en-US" here so that
// texts never depend on the machine the program runs on).
const TFormatSettings& DefaultFormatSettings();

} // namespace tarvane
