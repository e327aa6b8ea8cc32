/*
 * Converts floats, integers and date-times to and from text under a TFormatSettings. Both integer
 * readers share one parser that gives sign, base and an unsigned 64-bit magnitude, and each then
 * fits that magnitude to its own width. FloatToStr rounds through snprintf to 15 significant
 * digits and lays the digits out in fixed or scientific form. TryStrToFloat checks the syntax
 * itself and turns the separator into "." before from_chars. DateTimeToStr splits a day count into
 * calendar fields and expands the settings' date and time patterns with them.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv> // from_chars
#include <cmath>
#include <cstdio> // snprintf
#include <limits>

namespace tarvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Answers -1 for any other character, which the parse loop takes as invalid input.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Parses sign and digits into a magnitude; AIsHex tells whether a hexadecimal prefix was given.
bool ParseIntegerText(std::string_view AText, bool& ANegative, bool& AIsHex, uint64_t& AMagnitude) {
    size_t i = 0;
    ANegative = false;
    if (i < AText.size() && (AText[i] == '+' || AText[i] == '-')) {
        ANegative = AText[i] == '-';
        ++i;
    }
    AIsHex = false;
    // The prefix comes after the sign, so "-$10" is negative hexadecimal. "0x" needs both
    // characters, so a lone "0" stays decimal zero.
    if (i < AText.size() && AText[i] == '$') {
        AIsHex = true;
        ++i;
    } else if (i < AText.size() && (AText[i] == 'x' || AText[i] == 'X')) {
        AIsHex = true;
        ++i;
    } else if (i + 1 < AText.size() && AText[i] == '0' && (AText[i + 1] == 'x' || AText[i + 1] == 'X')) {
        AIsHex = true;
        i += 2;
    }
    // Empty text, a lone sign, or a prefix with no digits after it ("-", "$", "0x") fails here.
    if (i == AText.size())
        return false;
    const uint64_t base = AIsHex ? 16 : 10;
    uint64_t magnitude = 0;
    for (; i < AText.size(); ++i) {
        const int digit = AIsHex ? HexDigitValue(AText[i]) : (IsDigit(AText[i]) ? AText[i] - '0' : -1);
        if (digit < 0)
            return false;
        // This tests before multiplying that magnitude * base + digit fits in 64 bits. In base 10
        // with magnitude 1844674407370955161, digit 5 passes and gives the maximum
        // 18446744073709551615. Digit 6 fails, because (max - 6) / 10 is 1844674407370955160.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(digit)) / base)
            return false;
        magnitude = magnitude * base + static_cast<uint64_t>(digit);
    }
    AMagnitude = magnitude;
    return true;
}

// The decimal digits of |AValue| rounded to 15 significant digits and its decimal exponent.
void SignificantDigits(double AValue, std::string& ADigits, int& AExponent) {
    char buffer[40];
    // "%.14e" writes one leading digit and 14 after the point, so printf does the rounding to 15
    // significant digits. 0.1 becomes "1.00000000000000e-01", which leaves digits "1" and exponent
    // -1.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(AValue));
    // buffer: d.dddddddddddddde[+-]xx
    ADigits.clear();
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p))
            ADigits.push_back(*p);
    AExponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    // Trailing zeros go, but one digit always stays.
    while (ADigits.size() > 1 && ADigits.back() == '0')
        ADigits.pop_back();
}

struct TDateParts {
    int Year, Month, Day, Hour, Minute, Second;
};

TDateParts SplitDateTime(double AValue) {
    // The whole part counts days and the fraction, whatever the sign, is the time of day: -1.25 is
    // 29 December 1899, 6:00. Round to whole milliseconds first so that 0.9999999 of a second does
    // not show as :59.
    const double whole = std::trunc(AValue);
    long long days = static_cast<long long>(whole);
    long long ms = std::llround(std::fabs(AValue - whole) * 86400000.0);
    // Rounding can reach a whole day. 1.99999999999 gives 86400000 ms, so it becomes day 2 at 0
    // ms. For a negative value the day moves away from zero, so -1.99999999999 becomes day -2.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += AValue < 0 ? -1 : 1;
    }
    // Days since 1899-12-30 to a civil date (days-from-civil inverse, epoch shifted to 1970-01-01).
    long long z = days - 25569 + 719468;
    // Subtracting 146096 from a negative z makes the division round down rather than toward zero,
    // so dates before the shifted epoch land in the right era.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Traced for day 0: z is 693899, era 4, doe 109511, yoe 299, doy 304, mp 9. That yields day
    // 30, month 12, year 1899. The year is counted from March, so mp 10 and 11 are January and
    // February of the following year.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day, static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60)};
}

// Expands a date or time pattern: runs of d, M, y, h, m, s and the marker AMPM.
std::string FormatDateTimePattern(const std::string& APattern, const TDateParts& AParts) {
    // An AMPM marker anywhere in the pattern switches every h run to 12-hour form, where hours 0
    // and 12 show as 12 and hour 13 as 1.
    const bool twelveHour = APattern.find("AMPM") != std::string::npos;
    std::string out;
    for (size_t i = 0; i < APattern.size();) {
        // The marker is matched before runs are counted, so its M is not taken for a month.
        if (APattern.compare(i, 4, "AMPM") == 0) {
            out += AParts.Hour < 12 ? "AM" : "PM";
            i += 4;
            continue;
        }
        const char c = APattern[i];
        size_t run = 1;
        while (i + run < APattern.size() && APattern[i + run] == c)
            ++run;
        int value = -1;
        switch (c) {
        case 'd': value = AParts.Day; break;
        case 'M': value = AParts.Month; break;
        case 'y': value = AParts.Year; break;
        case 'h': value = twelveHour ? (AParts.Hour % 12 == 0 ? 12 : AParts.Hour % 12) : AParts.Hour; break;
        case 'm': value = AParts.Minute; break;
        case 's': value = AParts.Second; break;
        default: break;
        }
        if (value < 0) {
            // Characters other than d, M, y, h, m and s, such as "/", ":" or a blank, are copied
            // as they stand, the whole run at once.
            out.append(run, c);
        } else {
            std::string digits = std::to_string(value);
            if (c == 'y' && run == 2)
                digits = digits.substr(digits.size() >= 2 ? digits.size() - 2 : 0);
            // Runs of up to four letters pad with zeros to their length: "dd" with 5 gives "05"
            // and "yyyy" with 987 gives "0987". Longer runs get no padding.
            while (digits.size() < run && run <= 4)
                digits.insert(digits.begin(), '0');
            out += digits;
        }
        i += run;
    }
    return out;
}

} // namespace

std::string FloatToStr(double AValue, const TFormatSettings& AFormat) {
    if (std::isnan(AValue))
        return "NAN";
    if (std::isinf(AValue))
        return AValue < 0 ? "-INF" : "INF";
    // -0.0 compares equal to 0.0, so negative zero also writes "0", and SignificantDigits never
    // sees zero.
    if (AValue == 0.0)
        return "0";
    std::string digits;
    int exponent = 0;
    SignificantDigits(AValue, digits, exponent);
    std::string out = AValue < 0 ? "-" : "";
    // Fixed notation covers decimal exponents -4 to 14: 0.0001 writes "0.0001", while 0.00001
    // writes "1E-5" and 1E15 writes "1E15".
    const bool fixed = exponent >= -4 && exponent + 1 <= 15;
    if (!fixed) {
        // With 1.5e-7 the digits are "15" and the exponent -7, giving "1.5E-7". A single digit
        // gets no separator, as in "1E15".
        out += digits[0];
        if (digits.size() > 1) {
            out += AFormat.DecimalSeparator;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
        return out;
    }
    if (exponent < 0) {
        out += '0';
        out += AFormat.DecimalSeparator;
        // With 0.0025 the digits are "25" and the exponent -3, so -(-3) - 1 = 2 zeros follow "0.",
        // giving "0.0025".
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    // With 1234.5 the digits are "12345" and there are 4 integer digits, giving "1234.5". With
    // 1500 the digits are "15", padded with two zeros to "1500".
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, integerDigits);
        out += AFormat.DecimalSeparator;
        out.append(digits, integerDigits);
    }
    return out;
}

bool TryStrToInt(std::string_view AText, int32_t& AValue) {
    bool negative = false;
    bool hex = false;
    uint64_t magnitude = 0;
    if (!ParseIntegerText(AText, negative, hex, magnitude))
        return false;
    int64_t value = 0;
    // Hexadecimal is read as a 32-bit pattern, so "$FFFFFFFF" gives -1. The sign then negates that
    // signed value in 64 bits: "-$FFFFFFFF" gives 1, and "-$80000000" wraps back to -2147483648
    // through the uint32 cast.
    if (hex) {
        if (magnitude > 0xFFFFFFFFull)
            return false;
        value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
        if (negative)
            value = -value;
        AValue = static_cast<int32_t>(static_cast<uint32_t>(value));
        return true;
    }
    // Only a negative decimal may reach 2147483648, so "-2147483648" reads and "2147483648" fails.
    if (magnitude > (negative ? 2147483648ull : 2147483647ull))
        return false;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    AValue = static_cast<int32_t>(value);
    return true;
}

bool TryStrToInt64(std::string_view AText, int64_t& AValue) {
    bool negative = false;
    bool hex = false;
    uint64_t magnitude = 0;
    if (!ParseIntegerText(AText, negative, hex, magnitude))
        return false;
    if (hex) {
        // The parser already bounds the magnitude to 64 bits, so any hexadecimal value is accepted
        // as a pattern: "$FFFFFFFFFFFFFFFF" gives -1. Negation runs in unsigned arithmetic, which
        // wraps instead of overflowing.
        const int64_t pattern = static_cast<int64_t>(magnitude);
        AValue = negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(pattern)) : pattern;
        return true;
    }
    if (magnitude > (negative ? 9223372036854775808ull : 9223372036854775807ull))
        return false;
    // For magnitude 9223372036854775808, 0 - magnitude in unsigned arithmetic is exactly the bit
    // pattern of the smallest int64.
    AValue = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool TryStrToFloat(std::string_view AText, double& AValue, const TFormatSettings& AFormat) {
    // The texts FloatToStr writes for infinities and not-a-number read back as those values, so that
    // a float that overflowed once does not make its file unreadable.
    const auto equalsIgnoringCase = [&AText](std::string_view AWord) {
        return AText.size() == AWord.size() &&
               std::equal(AText.begin(), AText.end(), AWord.begin(),
                          [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
    };
    // Only the text is uppercased before comparing, so "inf", "-Inf" and "nan" all match. A signed
    // "-NAN" does not match and then fails in the syntax check, since it has no digits.
    if (equalsIgnoringCase("INF") || equalsIgnoringCase("+INF") || equalsIgnoringCase("-INF")) {
        AValue = AText[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (equalsIgnoringCase("NAN")) {
        AValue = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // Validate the syntax ourselves, then hand a normalised copy ("." separator) to from_chars.
    std::string normal;
    normal.reserve(AText.size());
    size_t i = 0;
    // A "+" is dropped because from_chars does not accept a leading plus sign.
    if (i < AText.size() && (AText[i] == '+' || AText[i] == '-')) {
        if (AText[i] == '-')
            normal += '-';
        ++i;
    }
    size_t mantissaDigits = 0;
    bool separatorSeen = false;
    for (; i < AText.size(); ++i) {
        const char c = AText[i];
        if (IsDigit(c)) {
            normal += c;
            ++mantissaDigits;
        } else if (c == AFormat.DecimalSeparator && !separatorSeen) {
            normal += '.';
            separatorSeen = true;
        } else {
            // Any other character, a thousands separator included, ends the mantissa. Only an
            // exponent or the end of text may follow, so "1,000" fails.
            break;
        }
    }
    // With no digits at all, "." or "-" alone fails, even though a separator was accepted.
    if (mantissaDigits == 0)
        return false;
    if (i < AText.size() && (AText[i] == 'e' || AText[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < AText.size() && (AText[i] == '+' || AText[i] == '-'))
            normal += AText[i++];
        size_t exponentDigits = 0;
        for (; i < AText.size() && IsDigit(AText[i]); ++i, ++exponentDigits)
            normal += AText[i];
        // An exponent mark with no digits, as in "1e" or "1e+", fails.
        if (exponentDigits == 0)
            return false;
    }
    if (i != AText.size())
        return false;
    double value = 0.0;
    const char* begin = normal.data();
    const auto result = std::from_chars(begin, begin + normal.size(), value);
    // from_chars reports out-of-range for text such as "1e999", so that text fails instead of
    // reading as infinity.
    if (result.ec != std::errc() || result.ptr != begin + normal.size())
        return false;
    AValue = value;
    return true;
}

std::string DateTimeToStr(TDateTime AValue, const TFormatSettings& AFormat) {
    const TDateParts parts = SplitDateTime(AValue.Value);
    std::string out = FormatDateTimePattern(AFormat.ShortDateFormat, parts);
    // The time is added whenever any field is nonzero or the value has a fraction. With the
    // default settings, 0.5 gives the date followed by "12:00:00 PM". A fraction that rounds to a
    // whole day still shows "12:00:00 AM".
    if (parts.Hour != 0 || parts.Minute != 0 || parts.Second != 0 ||
        AValue.Value != std::floor(AValue.Value)) {
        out += ' ';
        out += FormatDateTimePattern(AFormat.LongTimeFormat, parts);
    }
    return out;
}

} // namespace tarvane
