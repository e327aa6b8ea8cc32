/*
 * Converts parameter values to and from the text held by XML "param" elements. Writing chooses a
 * form by value kind: floats go through one en-US format, date-times and records use a "Name(a, b,
 * ...)" notation, and everything else goes through the value's own ToString. Reading undoes only
 * what the XML layer leaves as text. It first tries the notation, then, for texts that begin like
 * a number, a decimal integer in 32 or 64 bits, then a float. Both directions share the same
 * format object, so the number text written is the text read back.
 */
#include "maps/parameter_text.h"

#include "maps/record_components.h"
#include "platform/format_settings.h"
#include "platform/number_text.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace tarvane {

namespace {

constexpr std::string_view kDateTimeName = "TDateTime";

const TFormatSettings& FileFormat() {
    // A function-local static is built once on first use, and C++ makes that initialisation
    // thread-safe.
    static const TFormatSettings format = TFormatSettings::Create("en-US");
    return format;
}

std::string Notation(std::string_view AName, const std::vector<double>& AComponents, bool AIntegers) {
    std::string out(AName);
    out += '(';
    for (size_t i = 0; i < AComponents.size(); ++i) {
        if (i > 0)
            out += ", ";
        out +=
            AIntegers ? std::to_string(static_cast<int64_t>(AComponents[i])) : FloatToStr(AComponents[i], FileFormat());
    }
    out += ')';
    return out;
}

std::string_view TrimBlanks(std::string_view AText) {
    // Only the space character is trimmed, which matches the ", " separator that Notation writes.
    while (!AText.empty() && AText.front() == ' ')
        AText.remove_prefix(1);
    while (!AText.empty() && AText.back() == ' ')
        AText.remove_suffix(1);
    return AText;
}

// Splits "Name(a, b, ...)" into the name and the trimmed component texts; false for any other shape.
bool SplitNotation(std::string_view AText, std::string_view& AName, std::vector<std::string_view>& AParts) {
    const size_t open = AText.find('(');
    // npos is tested first, so back() is never reached on an empty text; open == 0 rejects a
    // nameless "(1)".
    if (open == std::string_view::npos || open == 0 || AText.back() != ')')
        return false;
    AName = AText.substr(0, open);
    // For "TPoint(3, -4)", open is 6 and the size is 13, so inner is substr(7, 5), which is "3,
    // -4".
    std::string_view inner = AText.substr(open + 1, AText.size() - open - 2);
    AParts.clear();
    for (;;) {
        const size_t comma = inner.find(',');
        // With no comma left, substr(0, npos) takes the rest as the last part, so "TDateTime()"
        // gives one empty part.
        AParts.push_back(TrimBlanks(inner.substr(0, comma)));
        if (comma == std::string_view::npos)
            return true;
        inner.remove_prefix(comma + 1);
    }
}

bool TryNotationToValue(std::string_view AText, TValue& AValue) {
    std::string_view name;
    std::vector<std::string_view> parts;
    if (!SplitNotation(AText, name, parts))
        return false;
    // TDateTime is not in the record table, so it is handled here and needs exactly one component.
    if (name == kDateTimeName) {
        double days = 0.0;
        if (parts.size() != 1 || !TryStrToFloat(parts[0], days, FileFormat()))
            return false;
        AValue = TValue(TDateTime{days});
        return true;
    }
    const TRecordType* type = FindRecordType(name);
    // The component count must match exactly: "TPoint(1)" and "TPoint(1, 2, 3)" stay text.
    if (!type || parts.size() != static_cast<size_t>(type->ComponentCount))
        return false;
    std::vector<double> components(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        double number = 0.0;
        // TryComponentOf rounds each number to the record's storage precision and rejects it when
        // out of range. A single bad component leaves the whole text as text.
        if (!TryStrToFloat(parts[i], number, FileFormat()) || !TryComponentOf(*type, number, components[i]))
            return false;
    }
    AValue = MakeRecord(*type, components);
    return true;
}

bool IsDecimalInteger(std::string_view AText) {
    if (!AText.empty() && (AText.front() == '+' || AText.front() == '-'))
        AText.remove_prefix(1);
    if (AText.empty())
        return false;
    for (const char c : AText)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool StartsLikeNumber(std::string_view AText) {
    const char c = AText.empty() ? '\0' : AText.front();
    return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

} // namespace

std::string ParameterValueToText(const TValue& AValue) {
    switch (AValue.Kind()) {
    case TValueKind::Single:
    case TValueKind::Double:
        return FloatToStr(AValue.AsExtended(), FileFormat());
    case TValueKind::DateTime:
        // A date-time is written as its day count, for example "TDateTime(45000.25)".
        return Notation(kDateTimeName, {AValue.AsExtended()}, false);
    default:
        break;
    }
    // The eight record kinds are matched here, after the switch, through the record table.
    if (const TRecordType* type = RecordTypeOf(AValue.Kind()))
        return Notation(type->Name, RecordComponents(AValue), type->IntegerComponents);
    // Empty, integers, Booleans, enumerations, texts and text lists render as the value itself does.
    return AValue.ToString();
}

TValue ParameterValueFromXml(const TValue& AValue) {
    // Only text values can need completing, so integers, floats and Booleans pass through
    // unchanged.
    if (AValue.Kind() != TValueKind::Text)
        return AValue;
    const std::string text = AValue.AsString();
    TValue result;
    if (TryNotationToValue(text, result))
        return result;
    // Words such as "abc" return unchanged without number parsing. "1E20" begins with a digit and
    // goes on.
    if (!StartsLikeNumber(text))
        return AValue;
    int64_t integer = 0;
    // IsDecimalInteger admits only an optional sign and digits, so "1E20" falls through to the
    // float branch. For example, "3000000000" exceeds 2147483647 and comes back as a 64-bit
    // integer.
    if (IsDecimalInteger(text) && TryStrToInt64(text, integer)) {
        if (integer >= std::numeric_limits<int32_t>::min() && integer <= std::numeric_limits<int32_t>::max())
            return TValue(static_cast<int32_t>(integer));
        return TValue(integer);
    }
    double number = 0.0;
    // Reached for forms such as "1E-5" or "2.5". A text that no parser accepts stays as the
    // original text value.
    if (TryStrToFloat(text, number, FileFormat()))
        return TValue(number);
    return AValue;
}

} // namespace tarvane
