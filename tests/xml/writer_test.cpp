/*
 * Tests for the XML writer. Each test builds a tree under a document root through the fixture, or
 * calls the stream writer directly. It saves the tree either beautified (tabs and CRLF) or
 * compact, and compares the exact text. The tests cover the header root, each element shape, CDATA
 * and comment nodes, escaping, namespace declarations, node kinds that are refused, reuse of one
 * stream, and indentation.
 */
#include "xml/writer.h"

#include "xml/document.h"
#include "xml/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvane {
namespace {

// A document with an xml header as root; elements are added below it.
class WriterTree : public ::testing::Test {
protected:
    // The root is named "xml" and marked vkDocument, so the writer emits it as the header line
    // rather than as an element; every other node in these tests hangs below it.
    WriterTree() {
        FRoot = new TVk_XmlElement(&FDocument, nullptr, "", "xml");
        FRoot->setKind(vkDocument);
        FDocument.setRoot(FRoot);
    }
    // Passing pParent to the constructor is enough to link the node into its parent's children,
    // since the tests never add it any other way.
    TVk_XmlElement* Add(TVk_XmlElement* pParent, const std::string& pName, TVk_XmlNodeKind pKind = vkDefault) {
        auto* node = new TVk_XmlElement(&FDocument, pParent, "", pName);
        node->setKind(pKind);
        return node;
    }

    // What a vkDocument root with no attributes writes: version, encoding and standalone take
    // their defaults.
    static constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

    TVk_XmlDocument FDocument;
    TVk_XmlElement* FRoot;
};

TEST_F(WriterTree, HeaderWritesStoredAttributesOrTheDefaults) {
    // Beautified output ends the header with CRLF; compact output adds nothing after it.
    EXPECT_EQ(FDocument.saveToString(true), std::string(kHeader) + "\r\n");
    EXPECT_EQ(FDocument.saveToString(false), kHeader);

    FRoot->addAttribute("encoding", "utf-8");
    FRoot->addAttribute("extra", "dropped");
    FRoot->addAttribute("version", "1.1");
    // The attributes were added as encoding, extra, version, yet the output comes in the fixed
    // version, encoding, standalone order.
    EXPECT_EQ(FDocument.saveToString(false), "<?xml version=\"1.1\" encoding=\"utf-8\" standalone=\"yes\"?>")
        << "the three header attributes in their fixed order; others are not written";
}

// A vkStylesheet root writes every attribute in the order it was added, and no default xml header
// is produced.
TEST_F(WriterTree, StylesheetHeaderWritesAllItsAttributes) {
    FRoot->setKind(vkStylesheet);
    FRoot->setName("xml-stylesheet");
    FRoot->addAttribute("href", "s.css");
    FRoot->addAttribute("type", "text/css");
    Add(FRoot, "a");
    EXPECT_EQ(FDocument.saveToString(false), "<?xml-stylesheet href=\"s.css\" type=\"text/css\"?><a />");
}

// Shapes: no value and no children gives a self-closing tag; a value alone stays on one line. A
// child list that was emptied by remove still counts as having children when a value exists
// ("emptied" closes on its own line), but not when the value is empty ("bare" is self-closing).
// Each depth below the root adds one tab.
TEST_F(WriterTree, WritesEachElementShape) {
    Add(FRoot, "empty");
    Add(FRoot, "text")->setRawValue("value");
    auto* emptied = Add(FRoot, "emptied");
    emptied->setRawValue("value");
    emptied->remove(Add(emptied, "gone"));
    auto* emptiedWithoutValue = Add(FRoot, "bare");
    emptiedWithoutValue->remove(Add(emptiedWithoutValue, "gone"));
    auto* parent = Add(FRoot, "parent");
    parent->addAttribute("id", "p1");
    parent->setRawValue("v");
    // The int32_t attribute is written as decimal text.
    Add(Add(parent, "child"), "grandchild")->addAttribute("n", int32_t{1});

    EXPECT_EQ(FDocument.saveToString(true), std::string(kHeader) +
                                                "\r\n"
                                                "<empty />\r\n"
                                                "<text>value</text>\r\n"
                                                "<emptied>value\r\n"
                                                "</emptied>\r\n"
                                                "<bare />\r\n"
                                                "<parent id=\"p1\">v\r\n"
                                                "\t<child>\r\n"
                                                "\t\t<grandchild n=\"1\" />\r\n"
                                                "\t</child>\r\n"
                                                "</parent>\r\n");
    EXPECT_EQ(FDocument.saveToString(false), std::string(kHeader) +
                                                 "<empty /><text>value</text><emptied>value</emptied><bare />"
                                                 "<parent id=\"p1\">v<child><grandchild n=\"1\" /></child></parent>");
}

// A vkData node writes only its raw value inside a CDATA section, with no escaping, and ignores
// its name and attributes. A comment keeps its surrounding spaces. An empty data node still writes
// an empty section.
TEST_F(WriterTree, WritesCdataAndCommentBodiesOnly) {
    auto* lang = Add(FRoot, "lang");
    lang->addAttribute("id", "en-us");
    auto* data = Add(lang, "ignored-name", vkData);
    data->setRawValue("a <b> & c");
    data->addAttribute("ignored", "1");
    Add(lang, "COMMENT", vkComment)->setRawValue(" note ");
    Add(lang, "CDATA", vkData);
    EXPECT_EQ(FDocument.saveToString(true), std::string(kHeader) +
                                                "\r\n"
                                                "<lang id=\"en-us\">\r\n"
                                                "\t<![CDATA[a <b> & c]]>\r\n"
                                                "\t<!-- note -->\r\n"
                                                "\t<![CDATA[]]>\r\n"
                                                "</lang>\r\n");
}

TEST_F(WriterTree, SplitsATerminatorInsideCdataIntoTwoSections) {
    // Each "]]>" is cut after "]]": "x]]>y]]>" gives "x]]" ending one section, then ">y]]" ending
    // the next, then a final section holding ">".
    Add(Add(FRoot, "a"), "CDATA", vkData)->setRawValue("x]]>y]]>");
    EXPECT_EQ(FDocument.saveToString(false),
              std::string(kHeader) + "<a><![CDATA[x]]]]><![CDATA[>y]]]]><![CDATA[>]]></a>");
}

// Two sections side by side, at the top and inside an element, stay two when the compact text is
// read back (only the pieces of one split section are joined).
TEST_F(WriterTree, KeepsNeighbouringCdataSectionsApart) {
    Add(FRoot, "CDATA", vkData)->setRawValue("1");
    Add(FRoot, "CDATA", vkData)->setRawValue("2]]>3");
    auto* a = Add(FRoot, "a");
    Add(a, "CDATA", vkData)->setRawValue("x");
    Add(a, "CDATA", vkData)->setRawValue("y");
    // In compact output, sections that sit next to each other are separated by one space so they
    // stay apart when read back. The pieces of one split section have no gap between them.
    const std::string saved = FDocument.saveToString(false);
    EXPECT_EQ(saved, std::string(kHeader) +
                         "<![CDATA[1]]> <![CDATA[2]]]]><![CDATA[>3]]><a><![CDATA[x]]> <![CDATA[y]]></a>");

    TVk_XmlDocument again;
    again.loadFromString(saved);
    EXPECT_EQ(again.saveToString(false), saved);
    const TVk_XmlElement* root = AsXmlElement(again.root());
    ASSERT_NE(root->nodes(), nullptr);
    // Three children of the root: section "1", the rejoined split section, and <a>.
    ASSERT_EQ(root->nodes()->count(), 3);
    EXPECT_EQ(root->nodes()->get(1)->getRawValue(), "2]]>3");
    EXPECT_EQ(root->nodes()->get(2)->nodes()->count(), 2);
}

struct TEscapeCase {
    const char* Name;
    std::string Raw;
    // Expected escaped form of Raw; Name labels the case in failure traces.
    std::string Text;      // as element text
    std::string Attribute; // as attribute value
};

// Text escapes <, > and & but leaves both quotes; attributes also escape the double quote. Text
// turns leading and trailing blanks, tabs and line breaks into character references but keeps the
// inner ones except CR. Attributes keep spaces but encode every tab, CR and LF. Non-ASCII bytes
// pass through unchanged.
TEST_F(WriterTree, EscapesMarkupCharactersAndKeepsSurroundingWhiteSpace) {
    const std::vector<TEscapeCase> cases = {
        {"markup", "a<b>&c\"d'", "a&lt;b&gt;&amp;c\"d'", "a&lt;b&gt;&amp;c&quot;d'"},
        {"terminator", "]]>", "]]&gt;", "]]&gt;"},
        {"entity text", "&amp;", "&amp;amp;", "&amp;amp;"},
        {"blanks around", "  x y\t", "&#32;&#32;x y&#9;", "  x y&#9;"},
        {"line breaks", "\r\nx\r\ny\n", "&#13;&#10;x&#13;\ny&#10;", "&#13;&#10;x&#13;&#10;y&#10;"},
        {"only blanks", " \t ", "&#32;&#9;&#32;", " &#9; "},
        {"non-ASCII", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80",
         "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80"},
    };
    for (const TEscapeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A parentless element is written on its own through toStream into a writer with no
        // stream; text() returns what has built up.
        TVk_XmlElement element(&FDocument, nullptr, "", "e");
        element.setRawValue(c.Raw);
        element.addAttribute("v", c.Raw);
        TVk_StreamWriter writer(nullptr, false);
        element.toStream(writer);
        EXPECT_EQ(writer.text(), "<e v=\"" + c.Attribute + "\">" + c.Text + "</e>");
    }
}

TEST_F(WriterTree, WritesNamespaceDeclarationsWithTheirXmlnsPart) {
    auto* element = new TVk_XmlElement(&FDocument, FRoot, "x", "a");
    // The namespace child named "x" is written as xmlns:x, ahead of the element's ordinary
    // attributes, and the element's prefix gives the tag "x:a".
    new TVk_XmlNamespace(&FDocument, element, "", "x");
    element->getNamespace("x")->setRawValue("urn:x");
    element->setAttributeRaw("x:b", "1");
    EXPECT_EQ(FDocument.saveToString(false), std::string(kHeader) + "<x:a xmlns:x=\"urn:x\" x:b=\"1\" />");
}

TEST_F(WriterTree, RefusesADoctypeNodeAndLeavesTheStreamUntouched) {
    Add(FRoot, "a");
    Add(FRoot, "DOCTYPE", vkDocType)->setRawValue(" a");
    TMemoryStream stream(std::string("previous"));
    try {
        // Saving throws on the vkDocType child, and the target stream keeps its earlier bytes
        // afterwards.
        FDocument.saveToStream(&stream, true);
        ADD_FAILURE() << "a doctype node was written";
    } catch (const EVk_XmlStoringError& e) {
        EXPECT_EQ(e.Message(), "invalid node kind [\"\" at 0]");
    }
    EXPECT_EQ(stream.Bytes(), "previous");

    FDocument.setFilename("out.xml");
    try {
        (void)FDocument.saveToString(false);
        ADD_FAILURE() << "a doctype node was written";
    } catch (const EVk_XmlStoringError& e) {
        // The error message quotes the document's filename, which is empty before setFilename,
        // followed by "at 0".
        EXPECT_EQ(e.Message(), "invalid node kind [\"out.xml\" at 0]");
    }
}

TEST_F(WriterTree, RefusesAnAttributeKindInTheChildList) {
    // A vkAttribute node among the children is refused just like a doctype.
    Add(FRoot, "odd", vkAttribute);
    EXPECT_THROW((void)FDocument.saveToString(true), EVk_XmlStoringError);
}

TEST_F(WriterTree, SavingTwiceIntoOneStreamWritesAtTheStartAndKeepsTheTail) {
    auto* a = Add(FRoot, "a");
    a->setRawValue("a long value");
    TMemoryStream stream;
    FDocument.saveToStream(&stream, false);
    const std::string first = stream.Bytes();

    a->setRawValue("x");
    // The second save writes from the start of the stream without truncating it, so the tail of
    // the longer first text remains after it.
    FDocument.saveToStream(&stream, false);
    const std::string second = std::string(kHeader) + "<a>x</a>";
    // This check keeps the tail comparison meaningful: the second text must be shorter than the
    // first.
    ASSERT_LT(second.size(), first.size());
    EXPECT_EQ(stream.Bytes(), second + first.substr(second.size()));
    // saveToBytes returns only the new text.
    EXPECT_EQ(FDocument.saveToBytes(false), second);
}

TEST(DocumentSave, WithoutRootOrStreamWritesNothing) {
    TVk_XmlDocument document;
    TMemoryStream stream(std::string("kept"));
    // Without a root, nothing reaches the stream and saveToString returns an empty string.
    document.saveToStream(&stream, true);
    EXPECT_EQ(stream.Bytes(), "kept");
    EXPECT_EQ(document.saveToString(true), "");
    document.setRoot(new TVk_XmlElement(&document, nullptr, "", "xml"));
    document.saveToStream(nullptr, true); // nothing to write to, and no error
    // A root left at its default kind is written as a plain element, not as a header.
    EXPECT_EQ(document.saveToString(false), "<xml />");
}

TEST(TVk_StreamWriter, IndentsOnlyWhenBeautified) {
    TMemoryStream stream(std::string("0123456789"));
    TVk_StreamWriter beautified(&stream, true);
    beautified.indent();
    beautified.indent();
    // Each write passed true gets one tab per indent level when beautified.
    beautified.write("a", true);
    beautified.outdent();
    beautified.crlf();
    beautified.write("b", true);
    EXPECT_EQ(beautified.text(), "\t\ta\r\n\tb");
    beautified.flush();
    // flush overwrites from position 0: the 7 bytes "\t\ta\r\n\tb" replace "0123456", and "789"
    // stays.
    EXPECT_EQ(stream.Bytes(), "\t\ta\r\n\tb789");

    TVk_StreamWriter compact(nullptr, false);
    compact.indent();
    compact.write("a", true);
    compact.outdent();
    compact.write("b", true);
    // In compact mode indent and outdent add nothing.
    EXPECT_EQ(compact.text(), "ab");
}

} // namespace
} // namespace tarvane
