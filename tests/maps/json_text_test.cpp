// Parsing and writing of JSON text for the maps.

#include "maps/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <limits>

namespace maps_test {
namespace {

using tarvane::FloatToJSON;
using tarvane::JSONToText;
using tarvane::ParseJSONValue;
using json = nlohmann::ordered_json;

TEST(MapJsonText, NumbersAreIntegersUnlessWrittenWithPointOrNotWhole) {
    struct TCase {
        const char* Text;
        bool IsFloat;
        double Value;
    };
    // A number is a float when it is written with a point or is not whole ("15e-1"), or when it
    // lies outside the 64-bit integer range ("1e20", twenty nines); "1e5" and "-3000000000" stay
    // integers.
    const std::vector<TCase> cases = {
        {"2", false, 2},
        {"-7", false, -7},
        {"2.0", true, 2},
        {"1e5", false, 100000},
        {"2E+3", false, 2000},
        {"15e-1", true, 1.5},
        {"1E-5", true, 1e-5},
        {"1e20", true, 1e20},
        {"99999999999999999999", true, 1e20},
        {"-3000000000", false, -3e9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // Each number is parsed as the element of an array.
        const std::optional<json> parsed = ParseJSONValue(std::string("[") + c.Text + "]");
        ASSERT_TRUE(parsed.has_value());
        const json& number = parsed->at(0);
        EXPECT_EQ(number.is_number_float(), c.IsFloat);
        EXPECT_TRUE(number.is_number());
        EXPECT_EQ(number.get<double>(), c.Value);
    }
}

TEST(MapJsonText, ParsingKeepsStructureMemberOrderAndDecodedStrings) {
    const std::optional<json> parsed =
        ParseJSONValue(R"( {"z": [1, {"b": null, "a": true}], "y": "q\"\\\n\u00fc\ud83d\ude00", "z": "last"} )");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(JSONToText(*parsed), "{\"z\":\"last\",\"y\":\"q\\\"\\\\\\n\xC3\xBC\xF0\x9F\x98\x80\"}");

    const std::optional<json> nested = ParseJSONValue(R"({"a": [[], {"b": [1, [2, {"c": false}]]}], "d": {}})");
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(JSONToText(*nested), R"({"a":[[],{"b":[1,[2,{"c":false}]]}],"d":{}})");
}

TEST(MapJsonText, DeeplyNestedTextParsesWithoutExhaustingTheStack) {
    const int depth = 100000;
    // 100000 levels of arrays parse; with one closing bracket missing, parsing gives none.
    const std::optional<json> parsed = ParseJSONValue(std::string(depth, '[') + std::string(depth, ']'));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->is_array());
    EXPECT_FALSE(ParseJSONValue(std::string(depth, '[') + std::string(depth - 1, ']')).has_value());
}

TEST(MapJsonText, TextThatIsNotJsonGivesNone) {
    // Each must fail: empty or blank text, unclosed or trailing-comma containers, text after the
    // value, a cut-off literal, single quotes, a missing colon, an exponent without digits and a
    // raw control character in a string.
    for (const char* text : {"", "   ", "{", "[1,]", "{} x", "nul", "'a'", "{\"a\" 1}", "[1e]", "\"\x01\""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseJSONValue(text).has_value());
    }
}

TEST(MapJsonText, FloatsAreWrittenWithFifteenDigitsAndWholeOnesWithoutPoint) {
    struct TCase {
        double Value;
        const char* Text;
    };
    // Fifteen significant digits: 0.1f widened shows its float rounding, and 2.0000000000000004
    // rounds to "2"; large whole values get zeros instead of an exponent up to 1e20, which takes
    // one; NaN and infinities become null.
    const std::vector<TCase> cases = {
        {2.0, "2"},
        {-0.5, "-0.5"},
        {0.0, "0"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.0001, "0.0001"},
        {123456789012345678.0, "123456789012346000"},
        {2.0000000000000004, "2"},
        {1e20, "1e+20"},
        {static_cast<double>(FLT_MAX), "3.40282346638529e+38"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(JSONToText(FloatToJSON(c.Value)), c.Text);
    }
}

TEST(MapJsonText, TextsThatAreNotUtf8AreWrittenWithReplacementCharacter) {
    // The invalid byte 0xFF is replaced by the three UTF-8 bytes of U+FFFD.
    EXPECT_EQ(JSONToText(json("a\xFF"
                              "b")),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

} // namespace
} // namespace maps_test
