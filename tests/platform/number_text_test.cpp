/*
 * Tests conversion between numbers and text. FloatToStr writes doubles with at most fifteen
 * significant digits, and TryStrToInt and TryStrToInt64 read decimal or hexadecimal integers with
 * no surrounding characters. TryStrToFloat reads decimal floats and infinities, and DateTimeToStr
 * prints a day-count timestamp. An optional TFormatSettings last argument supplies the decimal
 * separator and the date and time patterns. Each Try function returns false and leaves its output
 * unchanged when it refuses a text.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tarvane {
namespace {

struct TFloatTextCase {
    double Value;
    const char* Text;
};

TEST(FloatToStr, WritesGeneralFormWithFifteenSignificantDigits) {
    // The cases show the rule. Digits are rounded to 15 significant places, trailing zeros are
    // dropped and negative zero prints as "0". Exponent form, written with "E" and no plus sign or
    // padding, is used when the value is below 1E-4 or needs more than 15 integer digits. For
    // example, 1234567890123456 has 16 integer digits, and rounding it gives 1.23456789012346E15.
    const std::vector<TFloatTextCase> cases = {
        {static_cast<double>(0.1f), "0.100000001490116"},
        {0.1, "0.1"},
        {1.5, "1.5"},
        {2.0, "2"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.0, "0"},
        {-0.0, "0"},
        {-1.5, "-1.5"},
        {-0.00001, "-1E-5"},
        {3e9, "3000000000"},
        {100.0, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.000123456789012345678, "0.000123456789012346"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1234567890123456.0, "1.23456789012346E15"},
        {9999999999999999.0, "1E16"},
        {2.5e-300, "2.5E-300"},
        {1.7976931348623157e308, "1.79769313486232E308"},
    };
    for (const TFloatTextCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FloatToStr(c.Value), c.Text);
    }
}

TEST(FloatToStr, UsesTheDecimalSeparatorOfTheFormat) {
    TFormatSettings format;
    format.DecimalSeparator = ',';
    // Only the separator changes; 1234567 gets no digit grouping.
    EXPECT_EQ(FloatToStr(1.5, format), "1,5");
    EXPECT_EQ(FloatToStr(1.5e-7, format), "1,5E-7");
    EXPECT_EQ(FloatToStr(1234567.0, format), "1234567");
}

struct TIntTextCase {
    const char* Text;
    bool Ok;
    int64_t Value;
};

TEST(TryStrToInt, ReadsDecimalAndHexadecimalThirtyTwoBitIntegers) {
    // An optional sign comes first, then either decimal digits or hex digits after "0x", "0X",
    // "x", "X" or "$". Hex may use any 32-bit pattern, read as two's complement, so 0xFFFFFFFF
    // gives -1. Decimal must fit the signed range. Whitespace, exponents, fractions and a prefix
    // with no digits are all refused.
    const std::vector<TIntTextCase> cases = {
        {"12", true, 12},
        {"+5", true, 5},
        {"-7", true, -7},
        {"007", true, 7},
        {"-0x10", true, -16},
        {"0X1f", true, 31},
        {"x1A", true, 26},
        {"X1a", true, 26},
        {"$FF", true, 255},
        {"0xFFFFFFFF", true, -1},
        {"0x80000000", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"0x100000000", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"1e5", false, 0},
        {"1.0", false, 0},
        {"12a", false, 0},
        {" 12", false, 0},
        {"12 ", false, 0},
        {"0xG", false, 0},
    };
    for (const TIntTextCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // The sentinel 1234 reveals any write made on a refused text.
        int32_t value = 1234;
        EXPECT_EQ(TryStrToInt(c.Text, value), c.Ok);
        EXPECT_EQ(value, c.Ok ? c.Value : 1234) << "a refused text leaves the output unchanged";
    }
}

TEST(TryStrToInt64, ReadsTheSixtyFourBitRange) {
    // The syntax is the same with 64-bit limits; the sign precedes the "$" prefix, so "-$10" is
    // -16.
    const std::vector<TIntTextCase> cases = {
        {"2147483648", true, 2147483648LL},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
        {"0xFFFFFFFFFFFFFFFF", true, -1},
        {"0x10000000000000000", false, 0},
        {"-$10", true, -16},
        {"12x", false, 0},
    };
    for (const TIntTextCase& c : cases) {
        SCOPED_TRACE(c.Text);
        int64_t value = 1234;
        EXPECT_EQ(TryStrToInt64(c.Text, value), c.Ok);
        EXPECT_EQ(value, c.Ok ? c.Value : 1234);
    }
}

struct TFloatParseCase {
    const char* Text;
    bool Ok;
    double Value;
};

TEST(TryStrToFloat, ReadsSignDigitsOneSeparatorAndExponent) {
    // A number needs at least one digit, with at most one separator. An exponent needs digits
    // after its optional sign, and overflow such as 1e400 is refused. "INF" with any case and sign
    // is read as infinity, but "INFINITY" is not.
    const std::vector<TFloatParseCase> cases = {
        {"1.5", true, 1.5},
        {"-1.5", true, -1.5},
        {"+2", true, 2.0},
        {".5", true, 0.5},
        {"-.5", true, -0.5},
        {"5.", true, 5.0},
        {"1.5e3", true, 1500.0},
        {"1E-2", true, 0.01},
        {"2e+2", true, 200.0},
        {"1E20", true, 1e20},
        {"0.100000001490116", true, 0.100000001490116},
        {"1,5", false, 0},
        {"1,000.5", false, 0},
        {"1.2.3", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"1.5 ", false, 0},
        {" 1.5", false, 0},
        {"abc", false, 0},
        {"0x10", false, 0},
        {"1e400", false, 0},
        {"INF", true, std::numeric_limits<double>::infinity()},
        {"-inf", true, -std::numeric_limits<double>::infinity()},
        {"+Inf", true, std::numeric_limits<double>::infinity()},
        {"INFINITY", false, 0},
    };
    for (const TFloatParseCase& c : cases) {
        SCOPED_TRACE(c.Text);
        double value = 42.0;
        EXPECT_EQ(TryStrToFloat(c.Text, value), c.Ok);
        // EXPECT_DOUBLE_EQ allows a few units of rounding difference, so decimal texts such as
        // "1E-2" compare equal to 0.01.
        EXPECT_DOUBLE_EQ(value, c.Ok ? c.Value : 42.0);
    }
}

// Every float FloatToStr writes reads back.
TEST(TryStrToFloat, ReadsBackWhatFloatToStrWrites) {
    // Infinities and NaN are included, so whatever text FloatToStr writes for them must parse
    // back.
    for (const double written : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(), 1.5e300, -0.1}) {
        SCOPED_TRACE(FloatToStr(written));
        double read = 0.0;
        ASSERT_TRUE(TryStrToFloat(FloatToStr(written), read));
        // NaN never equals itself, so it is checked with isnan.
        if (std::isnan(written))
            EXPECT_TRUE(std::isnan(read));
        else
            EXPECT_EQ(read, written);
    }
}

TEST(TryStrToFloat, AcceptsOnlyTheSeparatorOfTheFormat) {
    TFormatSettings format;
    format.DecimalSeparator = ',';
    double value = 0.0;
    EXPECT_TRUE(TryStrToFloat("1,5", value, format));
    EXPECT_DOUBLE_EQ(value, 1.5);
    // With a comma as the separator, a dot is refused.
    EXPECT_FALSE(TryStrToFloat("1.5", value, format));
}

TEST(DateTimeToStr, WritesShortDateAndLongTimeLeavingOutMidnight) {
    // The whole part counts days from the epoch shown for zero, and the fraction is the time of
    // day. The default short date has no zero padding, and the time is omitted when the fraction
    // is exactly zero.
    EXPECT_EQ(DateTimeToStr(TDateTime{0.0}), "12/30/1899");
    EXPECT_EQ(DateTimeToStr(TDateTime{45000.0}), "3/15/2023");
    EXPECT_EQ(DateTimeToStr(TDateTime{45000.5}), "3/15/2023 12:00:00 PM");
    EXPECT_EQ(DateTimeToStr(TDateTime{45000.25}), "3/15/2023 6:00:00 AM");
    // 13 hours, 5 minutes and 9 seconds print in 12-hour form as 1:05:09 PM.
    EXPECT_EQ(DateTimeToStr(TDateTime{45000.0 + 13.0 / 24 + 5.0 / 1440 + 9.0 / 86400}), "3/15/2023 1:05:09 PM");
    EXPECT_EQ(DateTimeToStr(TDateTime{-1.0}), "12/29/1899");
    // A negative value's fraction still counts forward from midnight: 0.25 of a day is 6 AM.
    EXPECT_EQ(DateTimeToStr(TDateTime{-1.25}), "12/29/1899 6:00:00 AM") << "the fraction is the time of day";
    // Rounding carries into the next day, but the value is not a whole number, so the midnight
    // time is still printed.
    EXPECT_EQ(DateTimeToStr(TDateTime{2.0 - 1e-10}), "1/1/1900 12:00:00 AM") << "rounded to the next day";

    TFormatSettings format;
    format.ShortDateFormat = "yyyy-MM-dd";
    format.LongTimeFormat = "hh:mm:ss";
    // A fraction of 0.75 is 18:00:00, which the custom "hh" pattern prints in 24-hour form.
    EXPECT_EQ(DateTimeToStr(TDateTime{45000.75}, format), "2023-03-15 18:00:00");
}

} // namespace
} // namespace tarvane
