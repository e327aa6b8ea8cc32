// The XML form of the inventory parameters, through a real save and load of the document.

#include "maps/parameters_map.h"
#include "platform/exceptions.h"

#include "map_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>

namespace maps_test {
namespace {

// One round trip of a parameter stored under "p": the value written, the exact element text ToXml
// must produce, and the value read back after save and load. ReadBack differs where reading
// decides the kind from the text alone, e.g. an enumeration returns as its name text.
struct TValueCase {
    std::string Label;
    TValue Written;
    std::string Text; // the element's text as written
    TValue ReadBack;

    friend void PrintTo(const TValueCase& ACase, std::ostream* AOut) { *AOut << ACase.Label; }
};

class ParametersMapXmlValue : public ::testing::TestWithParam<TValueCase> {};

// Checks the raw text straight after ToXml, before any save, so escaping by the serializer cannot
// hide a wrong text, then compares the loaded map as a one-pair list.
TEST_P(ParametersMapXmlValue, SurvivesSaveAndLoad) {
    const TValueCase& c = GetParam();
    TTarvaneInventoryParameters map;
    map.AddOrSetValue("p", c.Written);

    TXmlTarget target("params");
    map.ToXml(target.Element);
    // With one pair there is one param child, so the first match is the element written for "p".
    TVk_XmlElement* param = target.Element->find("param");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->getRawValue(), c.Text);

    TLoadedXml loaded = SaveAndLoad(target);
    ASSERT_NE(loaded.Element, nullptr);
    TTarvaneInventoryParameters back;
    back.FromXml(loaded.Element);
    EXPECT_EQ(PairsOf(back), (TParameterPairs{{"p", c.ReadBack}}));
}

// Element i holds i * 0.5 - 1, so index 0 is -1 and index 3 is 0.5; index 4 then holds 0.1f, which
// has no exact single form and shows widened to 0.100000001490116 among exact values.
TMatrix SomeMatrix() {
    TMatrix m;
    for (size_t i = 0; i < m.M.size(); ++i)
        m.M[i] = static_cast<float>(i) * 0.5f - 1.0f;
    m.M[4] = 0.1f;
    return m;
}

// Element i holds i * -0.25, so index 5 is -1.25; the last of sixteen holds 1e-7f, whose text
// 1.0000000116861E-7 shows the exponent form inside a matrix too.
TMatrix3D SomeMatrix3D() {
    TMatrix3D m;
    for (size_t i = 0; i < m.M.size(); ++i)
        m.M[i] = static_cast<float>(i) * -0.25f;
    m.M[15] = 1e-7f;
    return m;
}

// Outer blanks, a tag with a quoted attribute, an already escaped entity, quotes, a backslash,
// non-ASCII bytes, CR LF and a tab: written and read back unchanged, so neither escaping nor
// trimming may alter element text.
const std::string kMarkupText = "  <a href=\"x\">&amp; 'q' \\ Gr\xC3\xBC\xC3\x9F"
                                "e \xE6\x97\xA5\r\nnext\t ";

// 2.0 writes "2" and so reads back as an integer; 0.1f writes widened double digits and reads back
// as that double; large and small magnitudes use a capital E, as 1e20 gives "1E20"; the texts "12"
// and "false" read back as integer and boolean; empty text and an empty value both write "" and
// both read back empty; a text list writes each line ended by CR LF and returns as one text;
// geometric and colour values write their type name with arguments and return as that type.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, ParametersMapXmlValue,
    ::testing::Values(
        TValueCase{"Integer", TValue(int32_t{12}), "12", TValue(int32_t{12})},
        TValueCase{"NegativeInteger", TValue(int32_t{-5}), "-5", TValue(int32_t{-5})},
        TValueCase{"Int64BeyondInt32", TValue(int64_t{-5000000000}), "-5000000000", TValue(int64_t{-5000000000})},
        TValueCase{"BooleanTrue", TValue(true), "True", TValue(true)},
        TValueCase{"BooleanFalse", TValue(false), "False", TValue(false)},
        TValueCase{"EnumerationByName", TValue(TEnumValue{"TAlignLayout", 9, "Client"}), "Client", TValue("Client")},
        TValueCase{"Double", TValue(1.5), "1.5", TValue(1.5)},
        TValueCase{"WholeDoubleAsInteger", TValue(2.0), "2", TValue(int32_t{2})},
        TValueCase{"SingleWidened", TValue(0.1f), "0.100000001490116", TValue(0.100000001490116)},
        TValueCase{"HugeDouble", TValue(1e20), "1E20", TValue(1e20)},
        TValueCase{"TinyDouble", TValue(1e-5), "1E-5", TValue(1e-5)},
        TValueCase{"SmallDoubleWithFraction", TValue(-1.5e-7), "-1.5E-7", TValue(-1.5e-7)},
        TValueCase{"DateTime", TValue(TDateTime{45000.25}), "TDateTime(45000.25)", TValue(TDateTime{45000.25})},
        TValueCase{"Text", TValue("abc"), "abc", TValue("abc")},
        TValueCase{"TextLikeInteger", TValue("12"), "12", TValue(int32_t{12})},
        TValueCase{"TextLikeBoolean", TValue("false"), "false", TValue(false)},
        TValueCase{"TextWithMarkupAndOuterBlanks", TValue(kMarkupText), kMarkupText, TValue(kMarkupText)},
        TValueCase{"EmptyText", TValue(""), "", TValue()}, TValueCase{"Empty", TValue(), "", TValue()},
        TValueCase{"TextListAsLines", TValue(TTextList{"a", "b"}), "a\r\nb\r\n", TValue("a\r\nb\r\n")},
        TValueCase{"Point", TValue(TPoint{3, -4}), "TPoint(3, -4)", TValue(TPoint{3, -4})},
        TValueCase{"PointAtIntegerLimits",
                   TValue(TPoint{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}),
                   "TPoint(2147483647, -2147483648)",
                   TValue(TPoint{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()})},
        TValueCase{"PointF", TValue(TPointF{1.5f, 0.1f}), "TPointF(1.5, 0.100000001490116)",
                   TValue(TPointF{1.5f, 0.1f})},
        TValueCase{"PointFAtSingleLimits", TValue(TPointF{FLT_MAX, -std::numeric_limits<float>::denorm_min()}),
                   "TPointF(3.40282346638529E38, -1.40129846432482E-45)",
                   TValue(TPointF{FLT_MAX, -std::numeric_limits<float>::denorm_min()})},
        TValueCase{"Point3D", TValue(TPoint3D{-1.25f, 0, 3}), "TPoint3D(-1.25, 0, 3)", TValue(TPoint3D{-1.25f, 0, 3})},
        TValueCase{"Vector3D", TValue(TVector3D{1, 2, 3, 1}), "TVector3D(1, 2, 3, 1)", TValue(TVector3D{1, 2, 3, 1})},
        TValueCase{"Quaternion3D", TValue(TQuaternion3D{0, 0, 0.5f, -0.75f}), "TQuaternion3D(0, 0, 0.5, -0.75)",
                   TValue(TQuaternion3D{0, 0, 0.5f, -0.75f})},
        TValueCase{"Matrix", TValue(SomeMatrix()), "TMatrix(-1, -0.5, 0, 0.5, 0.100000001490116, 1.5, 2, 2.5, 3)",
                   TValue(SomeMatrix())},
        TValueCase{"Matrix3D", TValue(SomeMatrix3D()),
                   "TMatrix3D(0, -0.25, -0.5, -0.75, -1, -1.25, -1.5, -1.75, -2, -2.25, -2.5, -2.75, -3, -3.25, -3.5, "
                   "1.0000000116861E-7)",
                   TValue(SomeMatrix3D())},
        TValueCase{"AlphaColorF", TValue(TAlphaColorF{1, 0.5f, 0, 1}), "TAlphaColorF(1, 0.5, 0, 1)",
                   TValue(TAlphaColorF{1, 0.5f, 0, 1})}),
    [](const ::testing::TestParamInfo<TValueCase>& AInfo) { return AInfo.param.Label; });

// The existing child stays first and one param element per pair follows in insertion order, weight
// before label, key in the id attribute and value as text; saveToString(true) indents with tabs
// and ends lines with CR LF.
TEST(ParametersMapXml, WritesOneParamElementPerPairAfterExistingChildren) {
    TTarvaneInventoryParameters map;
    map.AddOrSetValue("weight", TValue(0.5));
    map.AddOrSetValue("label", TValue("Sword"));

    TXmlTarget target("params");
    new TVk_XmlElement(target.Document.get(), target.Element, "", "existing");
    map.ToXml(target.Element);

    const std::string expected = kXmlHeader + "\r\n<params>\r\n\t<existing />\r\n"
                                              "\t<param id=\"weight\">0.5</param>\r\n"
                                              "\t<param id=\"label\">Sword</param>\r\n</params>\r\n";
    EXPECT_EQ(target.Document->saveToString(true), expected);
}

// Keys needing escape in an attribute: quote, angle brackets, ampersand; blanks and a tab, which
// attribute normalisation would turn into spaces unless escaped; a colon; leading zeros that must
// not become a number; non-ASCII bytes.
TEST(ParametersMapXml, NamesWithMarkupAndBlanksSurviveSaveAndLoad) {
    TTarvaneInventoryParameters map;
    map.AddOrSetValue("a\"b<c>&d", TValue(int32_t{1}));
    map.AddOrSetValue(" padded\tname ", TValue(int32_t{2}));
    map.AddOrSetValue("x:y", TValue(int32_t{3}));
    map.AddOrSetValue("007", TValue(int32_t{4}));
    map.AddOrSetValue("Gr\xC3\xB6\xC3\x9F"
                      "e",
                      TValue(int32_t{5}));

    TXmlTarget target("params");
    map.ToXml(target.Element);
    TLoadedXml loaded = SaveAndLoad(target);
    ASSERT_NE(loaded.Element, nullptr);
    TTarvaneInventoryParameters back;
    back.FromXml(loaded.Element);
    EXPECT_EQ(PairsOf(back), PairsOf(map));
}

// A literal params element, parsed after kXmlHeader, and the pairs the map must hold after
// FromXml.
struct TReadCase {
    std::string Label;
    std::string Xml; // the "params" element
    TParameterPairs Expected;

    friend void PrintTo(const TReadCase& ACase, std::ostream* AOut) { *AOut << ACase.Label; }
};

class ParametersMapXmlRead : public ::testing::TestWithParam<TReadCase> {};

// The map already holds "earlier", which no expected list contains, so FromXml must drop existing
// pairs before reading.
TEST_P(ParametersMapXmlRead, StoresTheParamChildrenWithId) {
    const TReadCase& c = GetParam();
    TLoadedXml loaded(kXmlHeader + c.Xml, "params");
    ASSERT_NE(loaded.Element, nullptr);
    TTarvaneInventoryParameters map;
    map.AddOrSetValue("earlier", TValue(int32_t{1}));
    map.FromXml(loaded.Element);
    EXPECT_EQ(PairsOf(map), c.Expected);
}

// Only param children with an id count; other elements, comments and a param with another
// attribute are skipped, and an empty param gives an empty value. A repeated id keeps the later
// value; ids are neither trimmed nor read as numbers. "-0x10" reads as -16, ".5" as 0.5, "TRUE" as
// a boolean, "1e5" as the double 100000, while "1e5x" stays text.
INSTANTIATE_TEST_SUITE_P(
    Documents, ParametersMapXmlRead,
    ::testing::Values(
        TReadCase{"SkipsOtherElementsAndParamsWithoutId",
                  R"(<params><param id="a">1</param><other id="b">2</other><param>3</param><!-- c -->)"
                  R"(<param id="c"/><param name="d">4</param></params>)",
                  {{"a", TValue(int32_t{1})}, {"c", TValue()}}},
        TReadCase{"LaterParamWithSameIdWins",
                  R"(<params><param id="a">1</param><param id="b">x</param><param id="a">2.5</param></params>)",
                  {{"a", TValue(2.5)}, {"b", TValue("x")}}},
        TReadCase{"IdIsTakenAsStored",
                  R"(<params><param id="007">x</param><param id=" 1.50 ">y</param></params>)",
                  {{"007", TValue("x")}, {" 1.50 ", TValue("y")}}},
        TReadCase{"TextsDecideTheKind",
                  R"(<params><param id="i">-0x10</param><param id="f">.5</param><param id="b">TRUE</param>)"
                  R"(<param id="t">1e5x</param><param id="e">1e5</param></params>)",
                  {{"i", TValue(int32_t{-16})},
                   {"f", TValue(0.5)},
                   {"b", TValue(true)},
                   {"t", TValue("1e5x")},
                   {"e", TValue(100000.0)}}},
        TReadCase{"ElementWithoutChildren", R"(<params />)", {}},
        TReadCase{"ElementWithOnlyText", R"(<params>loose text</params>)", {}}),
    [](const ::testing::TestParamInfo<TReadCase>& AInfo) { return AInfo.param.Label; });

// A null element is not an error for FromXml: it empties the map, whereas ToXml throws
// EArgumentError for a null parent.
TEST(ParametersMapXml, ReadingNoElementEmptiesTheMap) {
    TTarvaneInventoryParameters map;
    map.AddOrSetValue("a", TValue(int32_t{1}));
    map.FromXml(nullptr);
    EXPECT_EQ(map.Count(), 0);
}

TEST(ParametersMapXml, WritingWithoutParentRaises) {
    TTarvaneInventoryParameters map;
    map.AddOrSetValue("a", TValue(int32_t{1}));
    EXPECT_THROW(map.ToXml(nullptr), EArgumentError);
}

} // namespace
} // namespace maps_test
