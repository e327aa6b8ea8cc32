/*
 * Exercises the XML node model: converting between texts and typed values through the document,
 * raw and typed access to values and attributes, child lookup and upward search, namespace scope,
 * and which operations destroy a node and which only detach it. Most tests share the NodeTree
 * fixture, whose document owns a header root with one element below it. The ownership tests
 * instead count destructor calls through subclasses that bump a global counter. Nodes are created
 * with new and handed to a parent through their constructor, and the ownership tests show that the
 * parent then takes them over.
 */
#include "xml/node.h"

#include "platform/exceptions.h"
#include "xml/document.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvane {
namespace {

// A document whose root is the header with one element "e" below it.
class NodeTree : public ::testing::Test {
protected:
    // The header is built with a null parent and marked vkDocument before setRoot. The element is
    // then attached by naming the root as its parent, so FElement->parent() is the root, which
    // later tests check.
    NodeTree() {
        auto* root = new TVk_XmlElement(&FDocument, nullptr, "", "xml");
        root->setKind(vkDocument);
        FDocument.setRoot(root);
        FElement = new TVk_XmlElement(&FDocument, root, "", "e");
    }
    // The document returns its root as a plain node; the cast is only right because the
    // constructor installed a TVk_XmlElement.
    TVk_XmlElement* Root() { return static_cast<TVk_XmlElement*>(FDocument.root()); }

    TVk_XmlDocument FDocument;
    // Owned by the tree through its parent; the fixture keeps only this pointer and never deletes
    // it.
    TVk_XmlElement* FElement;
};

struct TStringToValueCase {
    const char* Text;
    TValue Value;
};

// The rows state the rules of StringToValue. Empty text gives an empty value. Decimal and "0x" hex
// integers with an optional sign must fit 32 bits, so 2147483648, one past the largest, stays
// text. "$ff" stays text but "+$ff" is 255. A float needs a '.' with digits, so "1e5" alone stays
// text. Booleans match in any letter case but only as whole words. A leading blank keeps the whole
// text as it is.
TEST(StringToValue, TurnsTextsIntoTypedValues) {
    const std::vector<TStringToValueCase> cases = {
        {"", TValue()},
        {"12", TValue(int32_t{12})},
        {"-0x10", TValue(int32_t{-16})},
        {"007", TValue(int32_t{7})},
        {"$ff", TValue("$ff")},
        {"+$ff", TValue(int32_t{255})},
        {"1e5", TValue("1e5")},
        {"1.5e3", TValue(1500.0)},
        {".5", TValue(0.5)},
        {"-1.25", TValue(-1.25)},
        {"1.2.3", TValue("1.2.3")},
        {"1,5", TValue("1,5")},
        {"2147483648", TValue("2147483648")},
        {"TRUE", TValue(true)},
        {"false", TValue(false)},
        {"T", TValue("T")},
        {"Trueish", TValue("Trueish")},
        {"+", TValue("+")},
        {"C:\\data", TValue("C:\\data")},
        {" 12", TValue(" 12")},
    };
    // A default document, whose format reads "1.5e3" and leaves "1,5" as text.
    TVk_XmlDocument document;
    for (const TStringToValueCase& c : cases) {
        // All cases share one EXPECT_EQ, so the trace tags each failure with its input text.
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(document.StringToValue(c.Text), c.Value);
    }
}

// With ',' as the separator, "1.5" no longer parses and stays text, and writing 1.5 uses the
// comma; both reading and writing follow setFormat.
TEST(StringToValue, ReadsFloatsWithTheSeparatorOfTheDocumentFormat) {
    TVk_XmlDocument document;
    TFormatSettings format;
    format.DecimalSeparator = ',';
    document.setFormat(format);
    EXPECT_EQ(document.StringToValue("1.5"), TValue("1.5"));
    EXPECT_EQ(document.ValueToString(TValue(1.5)), "1,5");
}

struct TValueToTextCase {
    const char* Name;
    TValue Value;
    const char* Text;
};

// setValue stores the text form. The rows show that 0.1f is widened and written with 15
// significant digits, a double 0.1 stays "0.1", and exponents are written as "E" with no plus sign
// or padding. Booleans are capitalised, and a date-time with a zero fraction is written as a date
// only. Text is stored as given, so "007" keeps its zeros.
TEST_F(NodeTree, WritingValueStoresTheTextForm) {
    const std::vector<TValueToTextCase> cases = {
        {"empty", TValue(), ""},
        {"32-bit float 0.1", TValue(0.1f), "0.100000001490116"},
        {"64-bit float 0.1", TValue(0.1), "0.1"},
        {"float 1e20", TValue(1e20), "1E20"},
        {"float 1.5e-7", TValue(1.5e-7), "1.5E-7"},
        {"integer", TValue(int32_t{-3}), "-3"},
        {"int64", TValue(int64_t{3000000000}), "3000000000"},
        {"Boolean", TValue(false), "False"},
        {"text", TValue("007"), "007"},
        {"date-time at midnight", TValue(TDateTime{45000.0}), "3/15/2023"},
        {"date-time", TValue(TDateTime{45000.5}), "3/15/2023 12:00:00 PM"},
    };
    for (const TValueToTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FElement->setValue(c.Value);
        EXPECT_EQ(FElement->getRawValue(), c.Text);
    }
    // Reading goes the other way: value() converts the stored text through the document, so "1.5"
    // comes back as a double.
    FElement->setRawValue("1.5");
    EXPECT_EQ(FElement->value(), TValue(1.5));
}

// A node's texts move between short (kept in the node) and long (kept apart) forms; a new value may
// be a part of the current one, and appending may append the text to itself.
TEST_F(NodeTree, RawValuesSurviveEveryChangeOfLength) {
    // Forty characters, well past the lengths the steps call short.
    const std::string longText(40, 'x');
    struct TStep {
        const char* Name;
        std::function<void(TVk_XmlNode&)> Change;
        std::string Expected;
    };
    // The steps run in order on FElement, each starting from the text the previous one left. The
    // length goes from 14, cut to its last 6, doubled to 12, doubled again to 24, then 40, 30, 3,
    // 3 plus 20 giving 23, 1 and finally 0. The last step changes only the name and must leave the
    // empty value alone.
    const std::vector<TStep> steps = {
        {"filling the short form", [](TVk_XmlNode& n) { n.setRawValue("0123456789abcd"); }, "0123456789abcd"},
        {"part of itself", [](TVk_XmlNode& n) { n.setRawValue(n.getRawValue().substr(8)); }, "89abcd"},
        {"appended to itself", [](TVk_XmlNode& n) { n.appendRawValue(n.getRawValue()); }, "89abcd89abcd"},
        {"grown past the short form", [](TVk_XmlNode& n) { n.appendRawValue(n.getRawValue()); }, "89abcd89abcd89abcd89abcd"},
        {"long", [&](TVk_XmlNode& n) { n.setRawValue(longText); }, longText},
        {"long part of itself", [](TVk_XmlNode& n) { n.setRawValue(n.getRawValue().substr(1, 30)); }, std::string(30, 'x')},
        {"short part of a long one", [](TVk_XmlNode& n) { n.setRawValue(n.getRawValue().substr(2, 3)); }, "xxx"},
        {"short grown to long", [](TVk_XmlNode& n) { n.appendRawValue(std::string(20, 'y')); }, "xxx" + std::string(20, 'y')},
        {"short again", [](TVk_XmlNode& n) { n.setRawValue("s"); }, "s"},
        {"empty", [](TVk_XmlNode& n) { n.setRawValue(""); }, ""},
        {"name", [](TVk_XmlNode& n) { n.setName("a name longer than sixteen bytes"); }, ""},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change(*FElement);
        EXPECT_EQ(FElement->getRawValue(), step.Expected);
    }
    // The long name set in the last step must read back in full as well, next to the empty value.
    EXPECT_EQ(FElement->name(), "a name longer than sixteen bytes");
}

// One raw value and what each typed getter makes of it; nullopt means a conversion error.
struct TGetterCase {
    const char* Raw;
    std::optional<int32_t> Integer;
    std::optional<bool> Boolean;
    std::optional<double> Double; // a value the getter answers with true; nullopt: false, output unchanged
    std::optional<float> Single;
};

TEST_F(NodeTree, TypedGettersConvertOrRaise) {
    const std::vector<TGetterCase> cases = {
        {"12", 12, std::nullopt, 12.0, 12.0f},
        {"1.5", std::nullopt, std::nullopt, 1.5, 1.5f},
        {"0.100000001490116", std::nullopt, std::nullopt, 0.100000001490116, 0.1f},
        {"True", std::nullopt, true, std::nullopt, std::nullopt},
        {"false", std::nullopt, false, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"", 0, false, std::nullopt, 0.0f},
        {"1,5", std::nullopt, std::nullopt, 1.5, 1.5f},
        {"1e5", std::nullopt, std::nullopt, 1e5, 1e5f},
        {"3000000000", std::nullopt, std::nullopt, 3e9, 3e9f},
        {"1E20", std::nullopt, std::nullopt, 1e20, 1e20f},
    };
    for (const TGetterCase& c : cases) {
        SCOPED_TRACE(std::string("raw value \"") + c.Raw + "\"");
        FElement->setAttributeRaw("v", c.Raw);

        // Each output starts at a sentinel (-1, true, -7), so a getter that answers without
        // writing is caught.
        int32_t integer = -1;
        if (c.Integer) {
            EXPECT_TRUE(FElement->getAttribute("v", integer));
            EXPECT_EQ(integer, *c.Integer);
        } else {
            EXPECT_THROW(FElement->getAttribute("v", integer), EConvertError);
        }

        bool boolean = true;
        if (c.Boolean) {
            EXPECT_TRUE(FElement->getAttribute("v", boolean));
            EXPECT_EQ(boolean, *c.Boolean);
        } else {
            EXPECT_THROW(FElement->getAttribute("v", boolean), EConvertError);
        }

        double number = -7.0;
        // The double getter's answer is compared too: it is true exactly when the row has a value,
        // and on false the output must still be -7. In these rows it never throws, unlike the
        // float getter, which throws where this one answers false.
        EXPECT_EQ(FElement->getAttribute("v", number), c.Double.has_value());
        EXPECT_DOUBLE_EQ(number, c.Double.value_or(-7.0));

        float single = -7.0f;
        if (c.Single) {
            EXPECT_TRUE(FElement->getAttribute("v", single));
            EXPECT_EQ(single, *c.Single);
        } else {
            EXPECT_THROW(FElement->getAttribute("v", single), EConvertError);
        }

        // The TValue getter must agree with StringToValue, so "1,5" comes back as text here even
        // though the number getters read it as 1.5.
        TValue value;
        EXPECT_TRUE(FElement->getAttribute("v", value));
        EXPECT_EQ(value, FDocument.StringToValue(c.Raw));

        std::string text;
        EXPECT_TRUE(FElement->getAttribute("v", text));
        EXPECT_EQ(text, c.Raw) << "the text getter gives the stored text";
    }
}

// Unlike the sentinels above, a missing attribute has zero, false, empty text or an empty value
// written into every output, while the getter answers false.
TEST_F(NodeTree, TypedGettersOfAnAbsentAttributeAnswerFalseAndZero) {
    int32_t integer = 5;
    bool boolean = true;
    double number = 5.0;
    float single = 5.0f;
    std::string text = "x";
    TValue value(int32_t{5});
    EXPECT_FALSE(FElement->getAttribute("missing", integer));
    EXPECT_FALSE(FElement->getAttribute("missing", boolean));
    EXPECT_FALSE(FElement->getAttribute("missing", number));
    EXPECT_FALSE(FElement->getAttribute("missing", single));
    EXPECT_FALSE(FElement->getAttribute("missing", text));
    EXPECT_FALSE(FElement->getAttribute("missing", value));
    EXPECT_EQ(integer, 0);
    EXPECT_FALSE(boolean);
    EXPECT_EQ(number, 0.0);
    EXPECT_EQ(single, 0.0f);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(FElement->getAttribute("missing"), "");
    EXPECT_EQ(FElement->getAttributeRaw("missing"), "");
    EXPECT_EQ(FElement->attributes(), nullptr) << "reading creates no table";
}

// addAttribute formats each argument type the way setValue does: a float is widened to 15 digits,
// a Boolean is written "True", and a point is written "(1, 2)". The std::string and the const
// char* are both stored as given.
TEST_F(NodeTree, AddAttributeStoresTheTextOfEachType) {
    FElement->addAttribute("w", 0.1f);
    FElement->addAttribute("d", 0.1);
    FElement->addAttribute("b", true);
    FElement->addAttribute("i", int32_t{-42});
    FElement->addAttribute("s", std::string("007"));
    FElement->addAttribute("c", "text");
    FElement->addAttribute("t", TValue(TPoint{1, 2}));
    EXPECT_EQ(FElement->getAttributeRaw("w"), "0.100000001490116");
    EXPECT_EQ(FElement->getAttributeRaw("d"), "0.1");
    EXPECT_EQ(FElement->getAttributeRaw("b"), "True");
    EXPECT_EQ(FElement->getAttributeRaw("i"), "-42");
    EXPECT_EQ(FElement->getAttributeRaw("s"), "007");
    EXPECT_EQ(FElement->getAttributeRaw("c"), "text");
    EXPECT_EQ(FElement->getAttributeRaw("t"), "(1, 2)");

    // The widened float text reads back as exactly 0.1f, and "True" reads as a Boolean but not as
    // an integer.
    float single = 0.0f;
    EXPECT_TRUE(FElement->getAttribute("w", single));
    EXPECT_EQ(single, 0.1f);
    bool boolean = false;
    EXPECT_TRUE(FElement->getAttribute("b", boolean));
    EXPECT_TRUE(boolean);
    int32_t integer = 0;
    EXPECT_THROW(FElement->getAttribute("b", integer), EConvertError);
}

// addAttribute keeps the whole key as the local name even when it contains ':', unlike
// setAttribute further down. A second call with the same key rewrites the existing node in place,
// so the earlier pointer stays valid and the count stays at one.
TEST_F(NodeTree, AddAttributeDoesNotSplitThePrefixAndUpdatesAnExistingNode) {
    FElement->addAttribute("a:b", int32_t{1});
    const TVk_XmlAttribute* node = FElement->attributes()->find("a:b");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->namespace_(), "");
    EXPECT_EQ(node->name(), "a:b");
    EXPECT_EQ(node->parent(), FElement);
    EXPECT_EQ(node->kind(), vkAttribute);

    FElement->addAttribute("a:b", int32_t{2});
    EXPECT_EQ(FElement->attributes()->count(), 1);
    EXPECT_EQ(FElement->attributes()->find("a:b"), node);
    EXPECT_EQ(node->getRawValue(), "2");
}

// setAttribute passes its text through the value conversion and stores the canonical form ("007"
// to "7", "1.50" to "1.5", "true" to "True"). setAttributeRaw stores the text unchanged.
// getAttribute converts on the way out, so a raw "007" reads as "7", while text that is no number
// or Boolean, such as a path, is kept.
TEST_F(NodeTree, SetAttributeConvertsWhileSetAttributeRawKeepsTheText) {
    FElement->setAttribute("n", "007");
    EXPECT_EQ(FElement->getAttributeRaw("n"), "7");
    FElement->setAttributeRaw("n", "007");
    EXPECT_EQ(FElement->getAttributeRaw("n"), "007");
    EXPECT_EQ(FElement->getAttribute("n"), "7");
    EXPECT_EQ(FElement->attributes()->count(), 1) << "setting twice updates the one node";

    FElement->setAttribute("f", "1.50");
    EXPECT_EQ(FElement->getAttributeRaw("f"), "1.5");
    FElement->setAttribute("t", "true");
    EXPECT_EQ(FElement->getAttributeRaw("t"), "True");
    FElement->setAttribute("s", "C:\\data");
    EXPECT_EQ(FElement->getAttributeRaw("s"), "C:\\data");
    FElement->setAttributeRaw("empty", "");
    EXPECT_EQ(FElement->getAttribute("empty"), "");
}

struct TQualifiedKeyCase {
    const char* Key;
    const char* Prefix;
    const char* Name;
    const char* StoredUnder;
};

// setAttribute splits the key at the first ':' into prefix and local name, drops anything from a
// second ':' on, and files the node under "prefix:name". "q:" gives an empty local name but is
// still stored under "q:".
TEST_F(NodeTree, SetAttributeSplitsQualifiedKeys) {
    const std::vector<TQualifiedKeyCase> cases = {
        {"a:b", "a", "b", "a:b"},
        {"plain", "", "plain", "plain"},
        {"p:n:rest", "p", "n", "p:n"},
        {"q:", "q", "", "q:"},
    };
    for (const TQualifiedKeyCase& c : cases) {
        SCOPED_TRACE(c.Key);
        FElement->setAttribute(c.Key, "1");
        const TVk_XmlAttribute* node = FElement->attributes()->find(c.StoredUnder);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->namespace_(), c.Prefix);
        EXPECT_EQ(node->name(), c.Name);
        EXPECT_EQ(node->getRawValue(), "1");
    }
    EXPECT_EQ(FElement->getAttributeRaw("a:b"), "1");
    EXPECT_EQ(FElement->getAttributeRaw("b"), "") << "a prefixed attribute is not found by its local name";
}

// find(name) looks only at direct children, in the order they were added, and compares the local
// name case-sensitively without regard to the prefix, so "p:x", added before the plain "x", is the
// one returned. find(class) returns the first child whose class is the given one or derives from
// it, so asking for the base class also matches.
TEST_F(NodeTree, FindComparesTheLocalNameExactlyAmongDirectChildren) {
    auto* upper = new TVk_XmlElement(&FDocument, FElement, "", "X");
    auto* prefixed = new TVk_XmlElement(&FDocument, FElement, "p", "x");
    auto* plain = new TVk_XmlElement(&FDocument, FElement, "", "x");
    new TVk_XmlElement(&FDocument, plain, "", "deep");
    EXPECT_EQ(FElement->find("x"), prefixed) << "the prefix is not compared; the first match wins";
    EXPECT_EQ(FElement->find("X"), upper);
    EXPECT_EQ(FElement->find("deep"), nullptr) << "only direct children are searched";
    EXPECT_EQ(FElement->find("none"), nullptr);
    EXPECT_EQ(plain->find("x"), nullptr);

    EXPECT_EQ(FElement->find(TVk_XmlNodeClass::Of<TVk_XmlElement>()), upper);
    EXPECT_EQ(FElement->find(TVk_XmlNodeClass::Of<TVk_XmlNode>()), upper);
    auto* leaf = new TVk_XmlElement(&FDocument, upper, "", "leaf");
    EXPECT_EQ(leaf->find(TVk_XmlNodeClass::Of<TVk_XmlElement>()), nullptr);
}

// The child list is created on the first child and stays, empty, after remove, while clear drops
// the list itself; callers must check nodes() for null before counting.
TEST_F(NodeTree, RemoveKeepsAnEmptyChildListWhileClearDiscardsIt) {
    EXPECT_EQ(FElement->nodes(), nullptr);
    auto* child = new TVk_XmlElement(&FDocument, FElement, "", "c");
    ASSERT_NE(FElement->nodes(), nullptr);
    EXPECT_EQ(FElement->nodes()->count(), 1);

    // A parentless node with the same name as the child shows that remove matches the node itself,
    // not its name.
    TVk_XmlElement stranger(&FDocument, nullptr, "", "c");
    FElement->remove(&stranger);
    EXPECT_EQ(FElement->nodes()->count(), 1) << "a node that is not a child is left alone";

    FElement->remove(child);
    ASSERT_NE(FElement->nodes(), nullptr);
    EXPECT_EQ(FElement->nodes()->count(), 0);

    new TVk_XmlElement(&FDocument, FElement, "", "c1");
    new TVk_XmlElement(&FDocument, FElement, "", "c2");
    FElement->clear();
    EXPECT_EQ(FElement->nodes(), nullptr);
}

// The list hands out items through get or [], iterates in the order they were added, and refuses a
// negative index or one past the end with EListError, whose message quotes the bad index.
TEST_F(NodeTree, ChildListGivesItsItemsInOrderAndRefusesOtherIndexes) {
    auto* first = new TVk_XmlElement(&FDocument, FElement, "", "a");
    auto* second = new TVk_XmlElement(&FDocument, FElement, "", "b");
    const TVk_XmlNodes& nodes = *FElement->nodes();
    EXPECT_EQ(nodes.get(0), first);
    EXPECT_EQ(nodes[1], second);
    EXPECT_EQ(std::vector<TVk_XmlElement*>(nodes.begin(), nodes.end()), (std::vector<TVk_XmlElement*>{first, second}));
    try {
        (void)nodes.get(2);
        ADD_FAILURE() << "no error for an index past the end";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (2)");
    }
    EXPECT_THROW((void)nodes.get(-1), EListError);
}

// The search starts at the parent, never the node itself, and returns the nearest ancestor that
// matches by name or class. It reaches the header root, but the root, having no parent, finds
// nothing.
TEST_F(NodeTree, SearchUpwardsFindsTheNearestAncestorButNeverTheElementItself) {
    auto* middle = new TVk_XmlElement(&FDocument, FElement, "", "e");
    auto* leaf = new TVk_XmlElement(&FDocument, middle, "", "leaf");
    EXPECT_EQ(leaf->searchUpwardsForNode("e"), middle);
    EXPECT_EQ(middle->searchUpwardsForNode("e"), FElement);
    EXPECT_EQ(leaf->searchUpwardsForNode("leaf"), nullptr);
    EXPECT_EQ(leaf->searchUpwardsForNode("xml"), Root());
    EXPECT_EQ(Root()->searchUpwardsForNode("xml"), nullptr);
    EXPECT_EQ(leaf->searchUpwardsForNode(TVk_XmlNodeClass::Of<TVk_XmlElement>()), middle);
    EXPECT_EQ(leaf->searchUpwardsForNode(TVk_XmlNodeClass::Of<TVk_XmlAttribute>()), nullptr);
}

// An element placed under an attribute shows that the walk ends at the first ancestor that is not
// an element, answering null even when that ancestor itself matches.
TEST_F(NodeTree, SearchUpwardsStopsAtAnAncestorThatIsNoElement) {
    auto* attribute = new TVk_XmlAttribute(&FDocument, FElement, "", "a");
    TVk_XmlElement orphan(&FDocument, attribute, "", "orphan");
    EXPECT_EQ(attribute->parent(), FElement);
    EXPECT_EQ(orphan.searchUpwardsForNode("e"), nullptr) << "the walk does not pass the attribute";
    EXPECT_EQ(orphan.searchUpwardsForNode("a"), nullptr) << "a matching non-element answers none";
    EXPECT_EQ(orphan.searchUpwardsForNode(TVk_XmlNodeClass::Of<TVk_XmlAttribute>()), nullptr);
    EXPECT_EQ(orphan.searchUpwardsForNode(TVk_XmlNodeClass::Of<TVk_XmlElement>()), nullptr);
}

// getQualifiedName joins prefix and name with ':' and gives the bare name when there is no prefix.
// equals compares both parts case-sensitively. A newly built element is not closed.
TEST_F(NodeTree, QualifiedNamesAndEquality) {
    TVk_XmlElement prefixed(&FDocument, nullptr, "p", "n");
    EXPECT_EQ(prefixed.getQualifiedName(), "p:n");
    EXPECT_EQ(FElement->getQualifiedName(), "e");
    EXPECT_TRUE(prefixed.equals("p", "n"));
    EXPECT_FALSE(prefixed.equals("", "n"));
    EXPECT_FALSE(prefixed.equals("p", "N"));
    EXPECT_FALSE(FElement->closed());
    EXPECT_EQ(FElement->document(), &FDocument);
    EXPECT_EQ(FElement->parent(), Root());
}

// A TVk_XmlNamespace is built with an empty namespace and the prefix as its name. Attached to an
// element, it lands in both the namespace table and the attribute table. defined(prefix) then
// holds for that element, its descendants, the attributes below them and the declaration itself,
// but not for the root above.
TEST_F(NodeTree, NamespaceDeclarationsAreInScopeForTheElementAndItsDescendants) {
    auto* child = new TVk_XmlElement(&FDocument, FElement, "x", "c");
    auto* attribute = new TVk_XmlAttribute(&FDocument, child, "x", "a");
    // Before any declaration, carrying the prefix "x" in its own name does not make it defined.
    EXPECT_FALSE(child->defined("x"));

    auto* declaration = new TVk_XmlNamespace(&FDocument, FElement, "", "x");
    declaration->setRawValue("urn:x");
    EXPECT_EQ(declaration->kind(), vkNamespace);
    EXPECT_EQ(FElement->getNamespace("x"), declaration);
    EXPECT_EQ(FElement->attributes()->find("x"), declaration) << "a declaration is also an attribute";
    EXPECT_TRUE(FElement->defined("x"));
    EXPECT_TRUE(child->defined("x"));
    EXPECT_TRUE(attribute->defined("x"));
    EXPECT_FALSE(child->defined("y"));
    EXPECT_FALSE(Root()->defined("x"));
    EXPECT_TRUE(declaration->defined("x"));
    EXPECT_FALSE(declaration->defined("y"));
    EXPECT_EQ(FElement->getNamespace("y"), nullptr);
}

// Node classes that count their destructions.
int gDestroyed = 0;

// These inherit every constructor, so they attach to a parent exactly like the base classes.
class CountedElement : public TVk_XmlElement {
public:
    using TVk_XmlElement::TVk_XmlElement;
    ~CountedElement() override { ++gDestroyed; }
};

class CountedAttribute : public TVk_XmlAttribute {
public:
    using TVk_XmlAttribute::TVk_XmlAttribute;
    ~CountedAttribute() override { ++gDestroyed; }
};

class CountedNamespace : public TVk_XmlNamespace {
public:
    using TVk_XmlNamespace::TVk_XmlNamespace;
    ~CountedNamespace() override { ++gDestroyed; }
};

// Seven counted nodes, two of them namespace declarations, are destroyed exactly seven times when
// the document leaves scope. A declaration sits in both the attribute and namespace tables yet is
// destroyed only once, and the root takes its whole subtree with it.
TEST(NodeOwnership, DestroyingTheDocumentDestroysEveryNodeOnce) {
    gDestroyed = 0;
    {
        TVk_XmlDocument document;
        auto* root = new CountedElement(&document, nullptr, "", "xml");
        document.setRoot(root);
        auto* a = new CountedElement(&document, root, "", "a");
        new CountedNamespace(&document, a, "", "x");
        new CountedAttribute(&document, a, "x", "attr");
        auto* b = new CountedElement(&document, a, "x", "b");
        new CountedNamespace(&document, b, "", "y");
        new CountedElement(&document, b, "", "c");
        EXPECT_EQ(gDestroyed, 0);
    }
    EXPECT_EQ(gDestroyed, 7);
}

// clearAttributes destroys both the attribute and the declaration and also empties the namespace
// table. clearNamespaces destroys only the declaration and takes it out of the attribute table.
// The plain attribute is left for the element's destructor, hence counts of 1 and then 2. A null
// document is accepted here.
TEST(NodeOwnership, ClearingAttributesOrNamespacesDestroysADeclarationOnce) {
    gDestroyed = 0;
    {
        TVk_XmlElement element(nullptr, nullptr, "", "e");
        new CountedNamespace(nullptr, &element, "", "x");
        new CountedAttribute(nullptr, &element, "", "a");
        element.clearAttributes();
        EXPECT_EQ(gDestroyed, 2);
        EXPECT_EQ(element.attributes(), nullptr);
        EXPECT_EQ(element.getNamespace("x"), nullptr) << "the declaration left the namespace table too";
    }
    EXPECT_EQ(gDestroyed, 2);

    gDestroyed = 0;
    {
        TVk_XmlElement element(nullptr, nullptr, "", "e");
        new CountedNamespace(nullptr, &element, "", "x");
        new CountedAttribute(nullptr, &element, "", "a");
        element.clearNamespaces();
        EXPECT_EQ(gDestroyed, 1);
        EXPECT_EQ(element.namespaces(), nullptr);
        EXPECT_EQ(element.attributes()->find("x"), nullptr) << "the declaration left the attribute table too";
        EXPECT_NE(element.attributes()->find("a"), nullptr);
    }
    EXPECT_EQ(gDestroyed, 2);
}

// Constructing an attribute under a key already in use destroys the earlier node at once, and
// adding the node already stored is a no-op. Attributes and declarations share one key space, so
// an attribute named "x" evicts and destroys the declaration of prefix "x".
TEST(NodeOwnership, AddingANodeUnderAnUsedKeyDestroysThePreviousOne) {
    gDestroyed = 0;
    TVk_XmlElement element(nullptr, nullptr, "", "e");
    new CountedAttribute(nullptr, &element, "", "a");
    auto* replacement = new CountedAttribute(nullptr, &element, "", "a");
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(element.attributes()->count(), 1);
    EXPECT_EQ(element.attributes()->find("a"), replacement);
    element.addAttribute(replacement);
    EXPECT_EQ(gDestroyed, 1) << "adding the stored node again keeps it";

    new CountedNamespace(nullptr, &element, "", "x");
    new CountedAttribute(nullptr, &element, "", "x");
    EXPECT_EQ(gDestroyed, 2) << "an attribute named like a declared prefix replaces the declaration";
    EXPECT_EQ(element.getNamespace("x"), nullptr);
}

// removeAttribute and removeNamespace detach a node without destroying it. A declaration removed
// only from the namespace table no longer makes its prefix defined, but it stays in the attribute
// table.
TEST(NodeOwnership, RemovingAnAttributeOrDeclarationOnlyDetachesIt) {
    gDestroyed = 0;
    {
        TVk_XmlElement element(nullptr, nullptr, "", "e");
        auto* attribute = new CountedAttribute(nullptr, &element, "", "a");
        element.removeAttribute(attribute);
        EXPECT_EQ(element.attributes()->find("a"), nullptr);
        EXPECT_EQ(gDestroyed, 0);
        // After removal the caller owns the attribute and must delete it.
        delete attribute;
        EXPECT_EQ(gDestroyed, 1);

        auto* declaration = new CountedNamespace(nullptr, &element, "", "x");
        element.removeNamespace(declaration);
        EXPECT_EQ(element.getNamespace("x"), nullptr);
        EXPECT_FALSE(element.defined("x"));
        EXPECT_EQ(gDestroyed, 1);
    }
    EXPECT_EQ(gDestroyed, 2) << "the declaration still in the attribute table goes with the element";
}

// Unlike the attribute calls, remove destroys the child with its subtree ("a" and "inner", 2), and
// clear destroys the rest ("b", 3).
TEST(NodeOwnership, RemoveAndClearDestroyChildren) {
    gDestroyed = 0;
    TVk_XmlElement element(nullptr, nullptr, "", "e");
    auto* first = new CountedElement(nullptr, &element, "", "a");
    new CountedElement(nullptr, first, "", "inner");
    new CountedElement(nullptr, &element, "", "b");
    element.remove(first);
    EXPECT_EQ(gDestroyed, 2);
    element.clear();
    EXPECT_EQ(gDestroyed, 3);
}

} // namespace
} // namespace tarvane
