// The JSON form of the parameters map.

#include "maps/parameters_map.h"
#include "platform/exceptions.h"

#include "map_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace maps_test {
namespace {

using json = nlohmann::ordered_json;

// Gives the exact text ToJSONText should write for a map holding only the key p, with the value's
// JSON spliced in.
std::string OnePair(const std::string& AValueJson) {
    return R"({"Values":[{"Key":"p","Value":)" + AValueJson + "}]}";
}

// ReadBack differs from Written where the JSON form drops the value's kind, as when an int64
// within int32 range reads back as int32.
struct TValueCase {
    std::string Label;
    TValue Written;
    std::string Json; // the "Value" as written
    TValue ReadBack;

    friend void PrintTo(const TValueCase& ACase, std::ostream* AOut) { *AOut << ACase.Label; }
};

class ParametersMapJsonValue : public ::testing::TestWithParam<TValueCase> {};

TEST_P(ParametersMapJsonValue, IsWrittenAndReadBack) {
    const TValueCase& c = GetParam();
    TTarvaneParametersMap map;
    map.AddOrSetValue("p", c.Written);

    // The written text is compared exactly, then read back through both the text route and the
    // json object route.
    const std::string text = map.ToJSONText();
    EXPECT_EQ(text, OnePair(c.Json));

    TTarvaneParametersMap fromText;
    fromText.FromJSONText(text);
    EXPECT_EQ(PairsOf(fromText), (TParameterPairs{{"p", c.ReadBack}}));

    const json data = map.ToJSON();
    TTarvaneParametersMap fromObject;
    fromObject.FromJSON(&data);
    EXPECT_EQ(PairsOf(fromObject), (TParameterPairs{{"p", c.ReadBack}}));
}

// Entry i holds i * 0.5 - 1, so the nine entries the Matrix case expects run from -1 to 3.
TMatrix SomeMatrix() {
    TMatrix m;
    for (size_t i = 0; i < m.M.size(); ++i)
        m.M[i] = static_cast<float>(i) * 0.5f - 1.0f;
    return m;
}

TMatrix3D SomeMatrix3D() {
    TMatrix3D m;
    for (size_t i = 0; i < m.M.size(); ++i)
        m.M[i] = static_cast<float>(i) * -0.25f;
    // The last entry becomes 0.1f, whose widened double shows as 0.100000001490116 in the expected
    // text.
    m.M[15] = 0.1f;
    return m;
}

// Quotes, backslashes, CR, LF and a tab must come out as JSON escapes, while bytes above 0x7F are
// written as they are.
const std::string kText = "say \"hi\" \\ C:\\dir\r\n\tGr\xC3\xBC\xC3\x9F"
                          "e \xE6\x97\xA5\xE6\x9C\xAC";

// Whole doubles and int64 values within int32 range are written as integers and read back as
// int32. An enumeration is written as its ordinal and a single is widened to double. Doubles get
// 15 significant digits, and a date is written as its day number and read back as a double.
// Infinity, the empty value and a text list are written as null and read back empty. Each record
// type is written as its Class name and component array, where 16777217, one past 2 to the 24th,
// shows TPoint keeps integer precision beyond what a single holds.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, ParametersMapJsonValue,
    ::testing::Values(
        TValueCase{"Integer", TValue(int32_t{42}), "42", TValue(int32_t{42})},
        TValueCase{"NegativeInteger", TValue(int32_t{-7}), "-7", TValue(int32_t{-7})},
        TValueCase{"Int64BeyondInt32", TValue(int64_t{5000000000}), "5000000000", TValue(int64_t{5000000000})},
        TValueCase{"Int64WithinInt32", TValue(int64_t{12}), "12", TValue(int32_t{12})},
        TValueCase{"BooleanTrue", TValue(true), "true", TValue(true)},
        TValueCase{"BooleanFalse", TValue(false), "false", TValue(false)},
        TValueCase{"EnumerationAsOrdinal", TValue(TEnumValue{"TAlignLayout", 9, "Client"}), "9", TValue(int32_t{9})},
        TValueCase{"DoubleWithFraction", TValue(2.5), "2.5", TValue(2.5)},
        TValueCase{"WholeDoubleAsInteger", TValue(2.0), "2", TValue(int32_t{2})},
        TValueCase{"SingleWidened", TValue(0.1f), "0.100000001490116", TValue(0.100000001490116)},
        TValueCase{"DoubleToFifteenDigits", TValue(1.0 / 3.0), "0.333333333333333", TValue(0.333333333333333)},
        TValueCase{"TinyDouble", TValue(1e-5), "1e-05", TValue(1e-5)},
        TValueCase{"HugeDouble", TValue(1e20), "1e+20", TValue(1e20)},
        TValueCase{"DateTimeAsDays", TValue(TDateTime{45000.25}), "45000.25", TValue(45000.25)},
        TValueCase{"InfinityAsNull", TValue(std::numeric_limits<double>::infinity()), "null", TValue()},
        TValueCase{"Text", TValue("abc"), "\"abc\"", TValue("abc")},
        TValueCase{"TextWithEscapes", TValue(kText),
                   "\"say \\\"hi\\\" \\\\ C:\\\\dir\\r\\n\\tGr\xC3\xBC\xC3\x9F"
                   "e \xE6\x97\xA5\xE6\x9C\xAC\"",
                   TValue(kText)},
        TValueCase{"EmptyText", TValue(""), "\"\"", TValue("")}, TValueCase{"Empty", TValue(), "null", TValue()},
        TValueCase{"TextListAsNull", TValue(TTextList{"a", "b"}), "null", TValue()},
        TValueCase{"Point", TValue(TPoint{3, -4}), R"({"Class":"TPoint","FloatArrayValue":[3,-4]})",
                   TValue(TPoint{3, -4})},
        TValueCase{"PointBeyondSinglePrecision", TValue(TPoint{16777217, std::numeric_limits<int32_t>::min()}),
                   R"({"Class":"TPoint","FloatArrayValue":[16777217,-2147483648]})",
                   TValue(TPoint{16777217, std::numeric_limits<int32_t>::min()})},
        TValueCase{"PointF", TValue(TPointF{1.5f, 0.1f}),
                   R"({"Class":"TPointF","FloatArrayValue":[1.5,0.100000001490116]})", TValue(TPointF{1.5f, 0.1f})},
        TValueCase{"Point3D", TValue(TPoint3D{-1.25f, 0.0f, 3.0f}),
                   R"({"Class":"TPoint3D","FloatArrayValue":[-1.25,0,3]})", TValue(TPoint3D{-1.25f, 0.0f, 3.0f})},
        TValueCase{"Vector3D", TValue(TVector3D{1, 2, 3, 1}), R"({"Class":"TVector3D","FloatArrayValue":[1,2,3,1]})",
                   TValue(TVector3D{1, 2, 3, 1})},
        TValueCase{"Quaternion3D", TValue(TQuaternion3D{0, 0, 0.5f, -0.75f}),
                   R"({"Class":"TQuaternion3D","FloatArrayValue":[0,0,0.5,-0.75]})",
                   TValue(TQuaternion3D{0, 0, 0.5f, -0.75f})},
        TValueCase{"Matrix", TValue(SomeMatrix()),
                   R"({"Class":"TMatrix","FloatArrayValue":[-1,-0.5,0,0.5,1,1.5,2,2.5,3]})", TValue(SomeMatrix())},
        TValueCase{"Matrix3D", TValue(SomeMatrix3D()),
                   R"({"Class":"TMatrix3D","FloatArrayValue":[0,-0.25,-0.5,-0.75,-1,-1.25,-1.5,-1.75,-2,-2.25,-2.5,)"
                   R"(-2.75,-3,-3.25,-3.5,0.100000001490116]})",
                   TValue(SomeMatrix3D())},
        TValueCase{"AlphaColorF", TValue(TAlphaColorF{1, 0.5f, 0, 1}),
                   R"({"Class":"TAlphaColorF","FloatArrayValue":[1,0.5,0,1]})", TValue(TAlphaColorF{1, 0.5f, 0, 1})}),
    [](const ::testing::TestParamInfo<TValueCase>& AInfo) { return AInfo.param.Label; });

TEST(ParametersMapJson, EmptyMapWritesEmptyValuesAndReadingItEmptiesTheMap) {
    TTarvaneParametersMap empty;
    // An empty map writes an empty Values array, and reading that text clears a map that held a
    // pair.
    EXPECT_EQ(empty.ToJSONText(), R"({"Values":[]})");

    TTarvaneParametersMap map;
    map.AddOrSetValue("old", TValue(int32_t{1}));
    map.FromJSONText(empty.ToJSONText());
    EXPECT_EQ(map.Count(), 0);
}

// Keys with a quote, a backslash, CRLF, bytes above 0x7F, and the empty key all survive the round
// trip in insertion order.
TEST(ParametersMapJson, SeveralPairsKeepTheirOrderAndNamesWithEscapes) {
    TTarvaneParametersMap map;
    map.AddOrSetValue("quote\"d", TValue(int32_t{1}));
    map.AddOrSetValue("back\\slash", TValue("x"));
    map.AddOrSetValue("line\r\nbreak", TValue(true));
    map.AddOrSetValue("Gr\xC3\xB6\xC3\x9F"
                      "e",
                      TValue(TPoint{1, 2}));
    map.AddOrSetValue("", TValue(0.5));

    TTarvaneParametersMap back;
    back.FromJSONText(map.ToJSONText());
    EXPECT_EQ(PairsOf(back), PairsOf(map));
}

struct TReadCase {
    std::string Label;
    std::string Values; // the text of the "Values" array, or the whole document when it starts with "!"
    TParameterPairs Expected;

    friend void PrintTo(const TReadCase& ACase, std::ostream* AOut) { *AOut << ACase.Label; }
};

class ParametersMapJsonRead : public ::testing::TestWithParam<TReadCase> {};

TEST_P(ParametersMapJsonRead, StoresWhatTheDocumentHolds) {
    const TReadCase& c = GetParam();
    // A leading ! marks a whole document; other texts are wrapped as the Values array.
    const std::string text = c.Values.starts_with("!") ? c.Values.substr(1) : R"({"Values":)" + c.Values + "}";
    TTarvaneParametersMap map;
    // The earlier pair shows whether each read clears the map first.
    map.AddOrSetValue("earlier", TValue(int32_t{1}));
    map.FromJSONText(text);
    EXPECT_EQ(PairsOf(map), c.Expected) << text;
}

std::string Record(const std::string& AClass, const std::string& AArray) {
    return R"([{"Key":"r","Value":{"Class":)" + AClass + R"(,"FloatArrayValue":)" + AArray + "}}]";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ParametersMapJsonRead,
    ::testing::Values(
        TReadCase{"NumberWithPointIsDouble", R"([{"Key":"a","Value":2.0}])", {{"a", TValue(2.0)}}},
        TReadCase{"NumberWithoutPointIsInteger", R"([{"Key":"a","Value":2}])", {{"a", TValue(int32_t{2})}}},
        TReadCase{"WholeExponentIsInteger", R"([{"Key":"a","Value":1e5}])", {{"a", TValue(int32_t{100000})}}},
        TReadCase{"FractionalExponentIsDouble", R"([{"Key":"a","Value":1E-5}])", {{"a", TValue(1e-5)}}},
        TReadCase{"IntegersBeyond32BitAreInt64",
                  R"([{"Key":"a","Value":3000000000},{"Key":"b","Value":-3000000000}])",
                  {{"a", TValue(int64_t{3000000000})}, {"b", TValue(int64_t{-3000000000})}}},
        TReadCase{"IntegerBeyond64BitIsDouble", R"([{"Key":"a","Value":99999999999999999999}])", {{"a", TValue(1e20)}}},
        TReadCase{"NullAndArrayAreStoredEmpty",
                  R"([{"Key":"a","Value":null},{"Key":"b","Value":[1,2]}])",
                  {{"a", TValue()}, {"b", TValue()}}},
        TReadCase{"ElementWithoutValueAddsNothing", R"([{"Key":"a"},{"Key":"b","Value":"x"}])", {{"b", TValue("x")}}},
        TReadCase{"NumberKeyUsesItsText",
                  R"([{"Key":7,"Value":1},{"Key":1.5,"Value":2}])",
                  {{"7", TValue(int32_t{1})}, {"1.5", TValue(int32_t{2})}}},
        TReadCase{"KeyMissingOrOfOtherTypeIsSkipped",
                  R"([{"Value":1},{"Key":true,"Value":2},{"Key":null,"Value":3},{"Key":["k"],"Value":4}])",
                  {}},
        TReadCase{"ElementsThatAreNotObjectsAreSkipped",
                  R"([5,"x",null,[],{"Key":"a","Value":true}])",
                  {{"a", TValue(true)}}},
        TReadCase{"LaterElementWithSameKeyWins",
                  R"([{"Key":"a","Value":1},{"Key":"b","Value":2},{"Key":"a","Value":"again"}])",
                  {{"a", TValue("again")}, {"b", TValue(int32_t{2})}}},
        TReadCase{"PointRoundsHalvesToEven", Record(R"("TPoint")", "[2.5,3.5]"), {{"r", TValue(TPoint{2, 4})}}},
        TReadCase{
            "PointRoundsNegativeHalvesToEven", Record(R"("TPoint")", "[-2.5,-0.6]"), {{"r", TValue(TPoint{-2, -1})}}},
        TReadCase{"ComponentsAreNarrowedToSingle",
                  Record(R"("TPointF")", "[0.1,1e-50]"),
                  {{"r", TValue(TPointF{0.1f, 0.0f})}}},
        TReadCase{"ClassNameIsCaseSensitive", Record(R"("tpoint")", "[1,2]"), {{"r", TValue()}}},
        TReadCase{"UnknownClassIsEmpty", Record(R"("TRect")", "[1,2,3,4]"), {{"r", TValue()}}},
        TReadCase{"ClassThatIsNoStringIsEmpty", Record("5", "[1,2]"), {{"r", TValue()}}},
        TReadCase{"ClassMissingIsEmpty", R"([{"Key":"r","Value":{"FloatArrayValue":[1,2]}}])", {{"r", TValue()}}},
        TReadCase{
            "ArrayMissingOrNoArrayIsEmpty",
            R"([{"Key":"r","Value":{"Class":"TPoint"}},{"Key":"s","Value":{"Class":"TPoint","FloatArrayValue":"1,2"}}])",
            {{"r", TValue()}, {"s", TValue()}}},
        TReadCase{"TooFewEntriesIsEmpty", Record(R"("TPointF")", "[1]"), {{"r", TValue()}}},
        TReadCase{"SurplusEntriesAreIgnored", Record(R"("TPointF")", "[1,2,3]"), {{"r", TValue(TPointF{1, 2})}}},
        TReadCase{"NoValuesMember", R"(!{"values":[{"Key":"a","Value":1}]})", {}},
        TReadCase{"ValuesThatIsNoArray", R"({"Key":"a","Value":1})", {}}),
    [](const ::testing::TestParamInfo<TReadCase>& AInfo) { return AInfo.param.Label; });

TEST(ParametersMapJson, BadRecordComponentRaisesAndKeepsThePairsReadBefore) {
    for (const std::string component : {R"("1")", "null", "true", "[1]", "{}", "1e39"}) {
        SCOPED_TRACE(component);
        TTarvaneParametersMap map;
        const std::string text = R"({"Values":[{"Key":"a","Value":1},{"Key":"b","Value":{"Class":"TPointF",)"
                                 R"("FloatArrayValue":[0,)" +
                                 component + R"(]}},{"Key":"c","Value":2}]})";
        // The bad second component raises EConvertError: a string, null, a boolean, an array, an
        // object, or 1e39 beyond single range.
        EXPECT_THROW(map.FromJSONText(text), EConvertError);
        // The pair a, read before the bad pair, stays, and c, after it, is never stored, so pairs
        // are stored one by one as the array is read.
        EXPECT_EQ(PairsOf(map), (TParameterPairs{{"a", TValue(int32_t{1})}}));
    }
}

TEST(ParametersMapJson, PointCoordinateBeyond32BitsRaises) {
    TTarvaneParametersMap map;
    // 3e9 cannot become an int32 coordinate, so it raises; as the only pair, it leaves the map
    // empty.
    EXPECT_THROW(map.FromJSONText(R"({"Values":[{"Key":"r","Value":{"Class":"TPoint","FloatArrayValue":[3e9,0]}}]})"),
                 EConvertError);
    EXPECT_EQ(map.Count(), 0);
}

TEST(ParametersMapJson, MissingOrMalformedDataLeavesTheMapEmpty) {
    TTarvaneParametersMap map;
    map.AddOrSetValue("a", TValue(int32_t{1}));
    // A null pointer, a json array and truncated text each clear the map without throwing.
    map.FromJSON(nullptr);
    EXPECT_EQ(map.Count(), 0);

    const json notAnObject = json::array({1, 2});
    map.AddOrSetValue("a", TValue(int32_t{1}));
    map.FromJSON(&notAnObject);
    EXPECT_EQ(map.Count(), 0);

    map.AddOrSetValue("a", TValue(int32_t{1}));
    map.FromJSONText("{\"Values\": [");
    EXPECT_EQ(map.Count(), 0);
}

TEST(ParametersMapJson, TextHoldingJsonOtherThanAnObjectRaisesAfterClearing) {
    TTarvaneParametersMap map;
    map.AddOrSetValue("a", TValue(int32_t{1}));
    // Unlike malformed text, text that parses to a non-object raises EConvertError, but only after
    // the map is cleared.
    EXPECT_THROW(map.FromJSONText(R"([{"Key":"a","Value":1}])"), EConvertError);
    EXPECT_EQ(map.Count(), 0);
}

} // namespace
} // namespace maps_test
