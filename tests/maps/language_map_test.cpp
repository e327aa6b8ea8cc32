// The language map's JSON and XML forms and the table of language codes.

#include "maps/language_map.h"
#include "platform/exceptions.h"

#include "map_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace maps_test {
namespace {

using json = nlohmann::ordered_json;

// Numbers 0 to 4 each have their own code, with 0 giving en-us. Every other number falls back to
// en-us, including 5, -1 and both ends of the int32 range, so the cases cover the first number
// past the table and the limits of the argument type.
TEST(LanguageCodes, NumbersOfTheTableGiveTheirCodesAndOthersEnUs) {
    const std::vector<std::pair<int32_t, std::string>> cases = {{0, "en-us"},
                                                                {1, "en-uk"},
                                                                {2, "de-de"},
                                                                {3, "de-at"},
                                                                {4, "de-ch"},
                                                                {5, "en-us"},
                                                                {-1, "en-us"},
                                                                {std::numeric_limits<int32_t>::min(), "en-us"},
                                                                {std::numeric_limits<int32_t>::max(), "en-us"}};
    for (const auto& [number, code] : cases)
        EXPECT_EQ(LanguageCodeOf(number), code) << number;
}

// Translations that exercise escaping in both forms.
TLanguagePairs TrickyTranslations() {
    // Each pair targets one escaping hazard: quotes and backslashes for JSON, bytes above 0x7F,
    // blanks and a tab at the ends, LF and CRLF line ends, and CDATA end and start markers inside
    // a value. The others are an empty value and a key whose quotes, ampersand and angle brackets
    // must survive as an XML attribute. The tests compare vectors, so this order is part of what
    // they expect.
    return {
        {"en-us", "Sword of \"Doom\" \\ C:\\path"},
        {"de-de", "Schwert der Verdammnis \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},
        {"ja", "\xE5\x89\xA3"},
        {"de-at", "  blanks around\t "},
        {"multi", "line one\nline two\r\nline three\n"},
        {"cdata", "a ]]> b <![CDATA[ & <tag>"},
        {"empty", ""},
        {"code \"quoted\" & <x>", "value"},
    };
}

// Both reading routes must give back the same pairs in insertion order with every character
// unchanged: one reads the written text, the other the json object that ToJSON returns.
TEST(LanguageMapJson, TranslationsReadBackExactlyThroughTextAndObject) {
    TTarvaneLanguageMap map;
    for (const auto& [code, text] : TrickyTranslations())
        map.AddOrSetValue(code, text);

    TTarvaneLanguageMap fromText;
    fromText.FromJSONText(map.ToJSONText());
    EXPECT_EQ(PairsOf(fromText), TrickyTranslations());

    const json data = map.ToJSON();
    TTarvaneLanguageMap fromObject;
    fromObject.FromJSON(&data);
    EXPECT_EQ(PairsOf(fromObject), TrickyTranslations());
}

TEST(LanguageMapJson, WritesKeyThenValueInEnumerationOrder) {
    TTarvaneLanguageMap map;
    // An empty map still writes the Values member, as an empty array.
    EXPECT_EQ(map.ToJSONText(), R"({"Values":[]})");
    map.AddOrSetValue("en-us", "Hi \"you\"\r\n");
    map.AddOrSetValue("de-de", "Hallo");
    // Each pair becomes an object with Key before Value, in insertion order, and the quote, CR and
    // LF in the text come out as JSON escapes.
    EXPECT_EQ(map.ToJSONText(),
              R"({"Values":[{"Key":"en-us","Value":"Hi \"you\"\r\n"},{"Key":"de-de","Value":"Hallo"}]})");
}

TEST(LanguageMapJson, ReadsStringAndNumberPairsAndSkipsTheRest) {
    TTarvaneLanguageMap map;
    map.AddOrSetValue("earlier", "gone");
    // Only object elements with a string or number Key and a string or number Value are stored.
    // True, null, an object, an array, a missing Value, a missing or boolean Key and the bare
    // string and number elements are each skipped without an error.
    map.FromJSONText(R"({"Values":[
        {"Key":"a","Value":true}, {"Key":"b","Value":null}, {"Key":"c","Value":{"x":1}}, {"Key":"d","Value":["x"]},
        {"Key":"e"}, {"Value":"no key"}, {"Key":false,"Value":"x"}, "en-us", 5,
        {"Key":"n","Value":42}, {"Key":7,"Value":1.5}, {"Key":"s","Value":"first"}, {"Key":"s","Value":"second"}
    ]})");
    // The earlier pair is gone, so reading clears the map first. The number 42 becomes the text
    // 42, key 7 and value 1.5 keep their JSON text, and the second s replaces the first.
    EXPECT_EQ(PairsOf(map), (TLanguagePairs{{"n", "42"}, {"7", "1.5"}, {"s", "second"}}));
}

TEST(LanguageMapJson, MissingOrMalformedDataLeavesTheMapEmpty) {
    TTarvaneLanguageMap map;
    // Each text fails differently: no Values member, Values as an object, text that is not JSON,
    // and a truncated array; none of them throws.
    for (const char* text : {R"({})", R"({"Values":{"Key":"a","Value":"b"}})", "not json", R"({"Values":[)"}) {
        SCOPED_TRACE(text);
        map.AddOrSetValue("a", "b");
        map.FromJSONText(text);
        EXPECT_EQ(map.Count(), 0);
    }
    map.AddOrSetValue("a", "b");
    map.FromJSON(nullptr);
    EXPECT_EQ(map.Count(), 0);

    map.AddOrSetValue("a", "b");
    // Text that parses but is not an object raises EConvertError, and by then the map has already
    // been cleared.
    EXPECT_THROW(map.FromJSONText(R"("a string")"), EConvertError);
    EXPECT_EQ(map.Count(), 0);
}

// Every tricky key and text must survive writing, indented saving and reloading into a fresh
// document.
TEST(LanguageMapXml, EntryNamesSurviveSaveAndLoad) {
    TTarvaneInventoryLanguageMap map;
    for (const auto& [code, text] : TrickyTranslations())
        map.AddOrSetValue(code, text);

    TXmlTarget target("name");
    map.ToXml(target.Element);
    TLoadedXml loaded = SaveAndLoad(target);
    ASSERT_NE(loaded.Element, nullptr);

    TTarvaneInventoryLanguageMap back;
    back.FromXml(loaded.Element);
    EXPECT_EQ(PairsOf(back), TrickyTranslations());
}

TEST(LanguageMapXml, WritesEachTranslationAsLangElementWithCData) {
    TTarvaneInventoryLanguageMap map;
    TXmlTarget target("name");
    map.ToXml(target.Element);
    EXPECT_EQ(target.Element->nodes(), nullptr) << "an empty map writes no lang element";

    map.AddOrSetValue("en-us", " Sword ");
    map.AddOrSetValue("de-de", "Schwert");
    // Each pair becomes a lang element with the key as its id and the text as its only child, a
    // CDATA section, so the blanks of " Sword " stay. The indented save uses tabs and CRLF line
    // ends.
    map.ToXml(target.Element);
    EXPECT_EQ(target.Document->saveToString(true),
              kXmlHeader + "\r\n<name>\r\n"
                           "\t<lang id=\"en-us\">\r\n\t\t<![CDATA[ Sword ]]>\r\n\t</lang>\r\n"
                           "\t<lang id=\"de-de\">\r\n\t\t<![CDATA[Schwert]]>\r\n\t</lang>\r\n"
                           "</name>\r\n");
}

// With true, ToXml appends a child named by its first argument, marks it type multilingual, writes
// the lang elements into it and returns it. With false the name is unused, the lang elements go
// straight into the parent and the parent is returned.
TEST(LanguageMapXml, CreateTagAppendsMultilingualElementElseWritesIntoParent) {
    TTarvaneLanguageMap map;
    map.AddOrSetValue("en-us", "Sword");
    TXmlTarget target("item");

    TVk_XmlElement* created = map.ToXml("title", true, target.Element);
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, target.Element);
    EXPECT_EQ(created->parent(), target.Element);
    EXPECT_EQ(target.Element->find("title"), created);
    EXPECT_EQ(created->name(), "title");
    EXPECT_EQ(created->getAttributeRaw("type"), "multilingual");
    ASSERT_NE(created->find("lang"), nullptr);
    EXPECT_EQ(created->find("lang")->getAttributeRaw("id"), "en-us");

    EXPECT_EQ(map.ToXml("ignored", false, target.Element), target.Element);
    EXPECT_EQ(target.Element->find("ignored"), nullptr);
    EXPECT_NE(target.Element->find("lang"), nullptr);
}

// Label names the generated test, and through PrintTo it is all a failure message shows of the
// case.
struct TReadCase {
    std::string Label;
    std::string Xml; // the "name" element
    TLanguagePairs Expected;

    friend void PrintTo(const TReadCase& ACase, std::ostream* AOut) { *AOut << ACase.Label; }
};

class LanguageMapXmlRead : public ::testing::TestWithParam<TReadCase> {};

// The map starts with the pair earlier, so each case shows whether FromXml cleared the map or
// added to it.
TEST_P(LanguageMapXmlRead, StoresWhatTheElementHolds) {
    const TReadCase& c = GetParam();
    TLoadedXml loaded(kXmlHeader + c.Xml, "name");
    ASSERT_NE(loaded.Element, nullptr);
    TTarvaneInventoryLanguageMap map;
    map.AddOrSetValue("earlier", "kept unless cleared");
    map.FromXml(loaded.Element);
    EXPECT_EQ(PairsOf(map), c.Expected);
}

// When name has child elements, the map is cleared and only lang children with an id are read. The
// text is the first CDATA child if there is one, else the plain text; a lang holding only elements
// stores nothing, and a later lang with the same id wins. With no child elements, the earlier
// pairs stay and the element's own text is stored under its id attribute, else its lang attribute,
// or not at all when it has neither.
INSTANTIATE_TEST_SUITE_P(
    Documents, LanguageMapXmlRead,
    ::testing::Values(
        TReadCase{"ChildrenReplaceContents",
                  R"(<name><lang id="en-us"><![CDATA[Sword]]></lang><lang id="de-de">Schwert</lang></name>)",
                  {{"en-us", "Sword"}, {"de-de", "Schwert"}}},
        TReadCase{"LangWithoutIdAndOtherNamesAreIgnored",
                  R"(<name><lang>x</lang><language id="fr">y</language><lang id="en-us">z</lang></name>)",
                  {{"en-us", "z"}}},
        TReadCase{"LangWithElementChildrenOnlyStoresNothing",
                  R"(<name><lang id="en-us"><b>bold</b></lang><lang id="de-de"/></name>)",
                  {{"de-de", ""}}},
        TReadCase{"FirstCDataChildGivesTheText",
                  R"(<name><lang id="en-us">ignored<b/><![CDATA[ first ]]><i/></lang></name>)",
                  {{"en-us", " first "}}},
        TReadCase{"LaterLangWithSameIdWins",
                  R"(<name><lang id="en-us">one</lang><lang id="en-us">two</lang></name>)",
                  {{"en-us", "two"}}},
        TReadCase{"ChildrenWithoutLangEmptyTheMap", R"(<name><other/></name>)", {}},
        TReadCase{"NoChildrenAddsOwnTextUnderId",
                  R"(<name id="de-de">Schwert</name>)",
                  {{"earlier", "kept unless cleared"}, {"de-de", "Schwert"}}},
        TReadCase{"NoChildrenAddsOwnTextUnderLangWithoutId",
                  R"(<name lang="fr">Epee</name>)",
                  {{"earlier", "kept unless cleared"}, {"fr", "Epee"}}},
        TReadCase{"IdIsPreferredToLang",
                  R"(<name id="a" lang="b">t</name>)",
                  {{"earlier", "kept unless cleared"}, {"a", "t"}}},
        TReadCase{"NoChildrenNorCodeStoresNothing", R"(<name>text</name>)", {{"earlier", "kept unless cleared"}}},
        TReadCase{"NoChildrenUpdatesPresentCode", R"(<name id="earlier">new</name>)", {{"earlier", "new"}}}),
    [](const ::testing::TestParamInfo<TReadCase>& AInfo) { return AInfo.param.Label; });

// A null element or parent raises EArgumentError from FromXml and from both ToXml forms, and the
// map keeps its pair, so the argument is checked before the map is cleared.
TEST(LanguageMapXml, MissingElementOrParentRaises) {
    TTarvaneInventoryLanguageMap map;
    map.AddOrSetValue("en-us", "Sword");
    EXPECT_THROW(map.FromXml(nullptr), EArgumentError);
    EXPECT_THROW(map.ToXml(nullptr), EArgumentError);
    EXPECT_THROW(map.ToXml("names", true, nullptr), EArgumentError);
    EXPECT_EQ(map.Count(), 1);
}

} // namespace
} // namespace maps_test
