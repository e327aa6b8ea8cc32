/*
 * Drives the XML parser through TVk_XmlDocument's load calls and checks the tree it builds, the
 * message and cursor position of each parse error, and the hooks that let a caller supply nodes or
 * take elements away as they are read. ParseErrorOf turns an EVk_XmlParseError into its message
 * text so table rows can compare strings, and every failed load must leave the document with no
 * root. Other tests place constructs across the 16-character scan blocks and the first 4096-byte
 * reader block, probe the nesting limit of 1000, and show that parsed texts outlive both the
 * source bytes and the document.
 */
#include "xml/parser.h"

#include "xml/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvane {
namespace {

// The shortest header used here, 21 characters long, so positions of errors behind it are offset
// by 21.
const char* const kHeader = "<?xml version=\"1.0\"?>";

// The root comes back as a plain node; dynamic_cast yields null when there is no root or it is not
// an element.
TVk_XmlElement* RootElement(const TVk_XmlDocument& pDocument) {
    return dynamic_cast<TVk_XmlElement*>(pDocument.root());
}

// The message of the parse error that loading pText raises, or "no error".
std::string ParseErrorOf(TVk_XmlDocument& pDocument, const std::string& pText) {
    try {
        pDocument.loadFromString(pText);
    } catch (const EVk_XmlParseError& e) {
        return e.Message();
    }
    return "no error";
}

struct TParseErrorCase {
    // A short name of the construct, shown by SCOPED_TRACE when a row fails.
    const char* Construct;
    std::string Text;
    std::string Message;
    // Prepares the document before the load (installs a node-creation hook).
    std::function<void(TVk_XmlDocument&)> Prepare = {};
};

// Every message the parser raises, each with the position the reader's cursor has reached: one past
// the character found wrong, or where a block-wise scan of 16 characters left it. The message
// "missing attribute name - invalid character found" has no row: an attribute starts at a character
// that is neither blank, "/", ">", "?", 0 nor 65535, and such a character either starts a name or is
// refused as "invalid character for token".
TEST(Parser, RaisesEachErrorWithItsMessageAndPosition) {
    // Hooks that supply, for every start tag, a node the test owns: a closed element or an attribute.
    std::vector<std::unique_ptr<TVk_XmlNode>> supplied;
    // Builds a Prepare function whose hook answers only for vkDefault, that is, start tags. It
    // hands back a parentless node kept in supplied, which alone frees it: either an element
    // already marked closed or an attribute. A closed element refuses text, and an attribute
    // refuses text and declarations, which is how three rows reach their messages.
    const auto supplyForStartTags = [&supplied](bool pAttribute) {
        return [&supplied, pAttribute](TVk_XmlDocument& pDocument) {
            pDocument.setOnCreateNode([&supplied, pAttribute](TVk_XmlDocument* pSender, TVk_StreamReader*,
                                                              TVk_XmlNode*, const std::string& pNamespace,
                                                              const std::string& pName, TVk_XmlNodeKind pKind,
                                                              TVk_XmlNode*& pNode) {
                if (pKind != vkDefault)
                    return;
                if (pAttribute)
                    supplied.push_back(std::make_unique<TVk_XmlAttribute>(pSender, nullptr, pNamespace, pName));
                else
                    supplied.push_back(std::make_unique<TVk_XmlElement>(pSender, nullptr, pNamespace, pName));
                supplied.back()->setClosed(!pAttribute);
                pNode = supplied.back().get();
            });
        };
    };
    // 1001 opening tags, one more than the 1000 levels a later test loads. The error at 3002 falls
    // one past the name of the 1001st tag, whose '<' is at offset 3000.
    const std::string deepNesting = [] {
        std::string text;
        for (int i = 0; i < 1001; ++i)
            text += "<a>";
        return text;
    }();

    // Examples of the positions: "<!--abc" is scanned from offset 4 in one 16-character block, and
    // 4 + 16 + 1 gives 21. A 17-character body takes two blocks, giving 37. A start tag left open
    // reports "not closed" one past its last character, as "<a>" does at 4. Character 0 ends the
    // data in text but raises its own error inside a tag. A two-byte sequence counts one position,
    // a four-byte sequence two, and each malformed byte one.
    const std::vector<TParseErrorCase> cases = {
        {"'>' in text", "<a>></a>", "invalid character \">\" found [\"\" at 4]"},
        {"text in a closed node", "<a>x</a>", "invalid character found [\"\" at 4]", supplyForStartTags(false)},
        {"text in a node that is no element", "<a>x</a>", "node values only allowed for element nodes [\"\" at 4]",
         supplyForStartTags(true)},
        {"text before any element", "x<a/>", "node values only allowed for element nodes [\"\" at 1]"},
        {"text after blanks at the top", "  \r\n  x", "node values only allowed for element nodes [\"\" at 7]"},
        {"end tag with no open element", "</a>", "parent node is not a xml element [\"\" at 2]"},
        {"end tag of another element", "<a></b>",
         "failed to close tag \"a\" - closing tag \"b\" found instead [\"\" at 6]"},
        {"end tag of another prefix", "<x:a xmlns:x=\"u\"></a>",
         "failed to close tag \"a\" - closing tag \"a\" found instead [\"\" at 20]"},
        {"positions count UTF-16 code units", "<a>\xC3\xA9\xF0\x9F\x98\x80</b>",
         "failed to close tag \"a\" - closing tag \"b\" found instead [\"\" at 9]"},
        {"a malformed byte counts as one replacement character", "<a>\xFF\xC3</b>",
         "failed to close tag \"a\" - closing tag \"b\" found instead [\"\" at 8]"},
        {"a character beyond 16 bits in an attribute counts its first unit", "<a b \xF0\x9F\x98\x80>",
         "invalid character while parsing attribute \"b\" [\"\" at 6]"},
        {"blank before '>' of an end tag", "<a></a >", "invalid character in closing tag a [\"\" at 7]"},
        {"'<!-' without the second '-'", "<!-x-->",
         "\"<!--\" expected for valid comment, but \"<!-\" found [\"\" at 4]"},
        {"comment without end", "<!--abc", "invalid character found - \"-\" expected [\"\" at 21]"},
        {"comment without end, 16 characters", "<!--0123456789abcdef",
         "invalid character found - \"-\" expected [\"\" at 21]"},
        {"comment without end, 17 characters", "<!--0123456789abcdefg",
         "invalid character found - \"-\" expected [\"\" at 37]"},
        {"comment opening at the end of the data", "<!--", "invalid character found - \"-\" expected [\"\" at 5]"},
        {"doctype without '>'", "<!DOCTYPE x", "invalid character found - \">\" expected [\"\" at 26]"},
        {"doctype opening at the end of the data", "<!DOCTYPE",
         "invalid character found - \">\" expected [\"\" at 10]"},
        {"misspelt doctype", "<!DOC x>",
         "\"<!DOCTYPE\" expected for valid doctype-definition, but \"<!D?\" found [\"\" at 5]"},
        {"'<![' without CDATA", "<![CDAT[x]]>", "invalid character - \"CDATA[\" expected behind \"<![\" [\"\" at 7]"},
        {"'<![CDATA' without '['", "<![CDATA x]]>",
         "invalid character - \"[\" expected behind \"<![CDATA\" [\"\" at 9]"},
        {"CDATA without end", "<![CDATA[abc", "invalid character found - \"]\" expected [\"\" at 26]"},
        {"header name with a prefix", "<?xml:a?>", "namespace declaration not allowed for xml core node [\"\" at 5]"},
        {"processing instruction", "<?xm?>", "xml header expected [\"\" at 4]"},
        {"second header", "<?xml?><?xml?>", "xml header already exist [\"\" at 12]"},
        {"stylesheet after the header", "<?xml?><?xml-stylesheet?>", "xml header already exist [\"\" at 23]"},
        {"start tag without name", "< ", "invalid char in tag name [\"\" at 2]"},
        {"start tag with prefix only", "<p:", "incomplete namespace declaration \"p\" for tag name [\"\" at 3]"},
        {"undeclared element prefix", "<x:a/>", "namespace \"x\" not defined for tag \"a\" [\"\" at 6]"},
        {"declaration on a sibling", "<r><a xmlns:x=\"u\"/><x:b/></r>",
         "namespace \"x\" not defined for tag \"b\" [\"\" at 25]"},
        {"missing end tag", "<a>", "tag \"a\" not closed [\"\" at 4]"},
        {"missing end tag after the header", std::string(kHeader) + "<a><b></b>",
         "tag \"a\" not closed [\"\" at 32]"},
        {"missing end tag of a prefixed element", "<x:a xmlns:x=\"u\">",
         "tag \"x:a\" not closed [\"\" at 18]"},
        {"data ends inside the start tag", "<a", "tag \"a\" not closed [\"\" at 2]"},
        {"data ends after '='", "<a b=", "tag \"a\" not closed [\"\" at 5]"},
        {"value without closing quote", "<a b=\"xyz", "tag \"a\" not closed [\"\" at 21]"},
        {"character 0 in text", std::string("<a>x\0</a>", 9), "tag \"a\" not closed [\"\" at 5]"},
        {"'/' not followed by '>'", "<a/x>", "\">\" expected behind \"/\" [\"\" at 4]"},
        {"character 0 in a tag", std::string("<a \0>", 5), "unexpected end of data (#0) [\"\" at 4]"},
        {"character 0 after an attribute name", std::string("<a b \0>", 7),
         "unexpected end of data (#0) [\"\" at 6]"},
        {"'?' in the header not followed by '>'", "<?xml ?x>",
         "invalid charater - \">\" expected behind \"?\" [\"\" at 8]"},
        {"'?' in an ordinary tag", "<a ?>", "invalid charater \"?\" - only allowed for xml header tag [\"\" at 4]"},
        {"character 65535 in a tag", "<a \xEF\xBF\xBF>", "unexpected end of data (#$FFFF) [\"\" at 4]"},
        {"character 65535 after an attribute name", "<a b \xEF\xBF\xBF>",
         "unexpected end of data (#$FFFF) [\"\" at 6]"},
        {"attribute with prefix only", "<a p:",
         "incomplete namespace declaration \"p\" for attribute name [\"\" at 5]"},
        {"attribute prefix declared after use", "<a x:b=\"1\" xmlns:x=\"u\"/>",
         "namespace \"x\" not defined for attribute \"b\" [\"\" at 10]"},
        {"the xml prefix is undeclared", "<a xml:lang=\"en\"/>",
         "namespace \"xml\" not defined for attribute \"lang\" [\"\" at 16]"},
        {"attribute without '=' before another", "<a b c=\"1\">",
         "invalid character while parsing attribute \"b\" [\"\" at 6]"},
        {"prefixed attribute followed by junk", "<a xmlns:x=\"u\" x:b c>",
         "invalid character while parsing attribute \"x:b\" [\"\" at 20]"},
        {"declaration on a node that is no element", "<a xmlns:x=\"u\">",
         "namespace declaration not allowed for node \"a\" [\"\" at 10]", supplyForStartTags(true)},
        {"declaration without '='", "<a xmlns:x y>", "invalid character while parsing namespace \"x\" [\"\" at 12]"},
        {"attribute starting with '='", "<a =\"1\" b=\"2\" c=\"3\">", "invalid character for token [\"\" at 19]"},
        {"tag name after blanks crossing a block", "<" + std::string(20, ' ') + "=" + std::string(20, 'x'),
         "invalid character for token [\"\" at 33]"},
        {"bad token near the end of the data", "<a =>", "invalid character for token [\"\" at 5]"},
        {"'<![' followed by a non-name", "<![[x]]>", "invalid character for token [\"\" at 8]"},
        {"unquoted attribute value", "<a b=1>", "invalid character [\"\" at 7]"},
        {"unquoted value with blanks", "<a b=   1 c=\"2\" d=\"3\" e=\"4\">", "invalid character [\"\" at 21]"},
        {"1001 nested elements", deepNesting, "maximum nesting depth exceeded [\"\" at 3002]"},
    };
    // Each case gets a fresh document, so a failed load cannot carry into the next one, and
    // Prepare runs before the load so the hook is in place for the first start tag.
    for (const TParseErrorCase& c : cases) {
        SCOPED_TRACE(c.Construct);
        TVk_XmlDocument document;
        if (c.Prepare)
            c.Prepare(document);
        EXPECT_EQ(ParseErrorOf(document, c.Text), c.Message);
        EXPECT_EQ(document.root(), nullptr) << "no partial tree is left behind";
    }
}

// An error deep in the tree, after the header root exists, still discards the partial tree; 45 is
// one past the 44-character text. The same document then accepts a new load.
TEST(Parser, ErrorsInsideTheHeaderDestroyThePartialTree) {
    TVk_XmlDocument document;
    EXPECT_EQ(ParseErrorOf(document, std::string(kHeader) + "<a><b x=\"1\"><c/></b><d>"),
              "tag \"d\" not closed [\"\" at 45]");
    EXPECT_EQ(document.root(), nullptr);
    document.loadFromString(std::string(kHeader) + "<a/>");
    ASSERT_NE(RootElement(document), nullptr) << "the document loads again after a failed load";
    EXPECT_NE(RootElement(document)->find("a"), nullptr);
}

// The 100000-tag input is refused at the 1001st tag, at 21 for the header plus 1000 tags of 3 plus
// 2, and the rest of the input is never reached. Exactly 1000 levels do load.
TEST(Parser, RefusesDeepNestingWithoutExhaustingTheStack) {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    TVk_XmlDocument document;
    EXPECT_EQ(ParseErrorOf(document, kHeader + deep), "maximum nesting depth exceeded [\"\" at 3023]");
    EXPECT_EQ(document.root(), nullptr);

    std::string allowed = kHeader;
    for (int i = 0; i < 1000; ++i)
        allowed += "<a>";
    for (int i = 0; i < 1000; ++i)
        allowed += "</a>";
    document.loadFromString(allowed);
    int depth = 0;
    // Walks down through the single "a" child at each level; the innermost one has no children and
    // ends the loop.
    for (const TVk_XmlElement* node = RootElement(document)->find("a"); node; node = node->find("a"))
        ++depth;
    EXPECT_EQ(depth, 1000);
}

// The header becomes the root, of kind vkDocument and named "xml", and holds the header's
// attributes. Top-level elements hang below it, and reading an end tag marks its element closed.
TEST(Parser, BuildsTheTreeUnderTheHeader) {
    TVk_XmlDocument document;
    document.loadFromString("<?xml version=\"1.0\"?><a>x</a>");
    TVk_XmlElement* root = RootElement(document);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->kind(), vkDocument);
    EXPECT_EQ(root->name(), "xml");
    EXPECT_EQ(root->getAttributeRaw("version"), "1.0");
    ASSERT_NE(root->nodes(), nullptr);
    ASSERT_EQ(root->nodes()->count(), 1);
    TVk_XmlElement* a = root->nodes()->get(0);
    EXPECT_EQ(a->name(), "a");
    EXPECT_EQ(a->getRawValue(), "x");
    EXPECT_EQ(a->parent(), root);
    EXPECT_TRUE(a->closed());
    EXPECT_EQ(document.node_count(), 3) << "header, start tag and end tag";
}

// Without a header nothing becomes the root, yet the text parses without error and node_count
// still counts the four constructs read: start tag, end tag, comment and empty element.
TEST(Parser, TextWithoutHeaderLeavesNoRoot) {
    TVk_XmlDocument document;
    document.loadFromString("<a>x</a><!-- c --><b/>");
    EXPECT_EQ(document.root(), nullptr);
    EXPECT_EQ(document.node_count(), 4);
}

// The text parts on each side of a child are trimmed and joined with nothing between them, so " x
// " and " y " give "xy". The comment becomes a closed child named COMMENT whose text is not
// trimmed.
TEST(Parser, TrimsAndJoinsTextPartsAroundMarkup) {
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) + "<a> x <!-- c --> y </a>");
    const TVk_XmlElement* a = RootElement(document)->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRawValue(), "xy");
    const TVk_XmlElement* comment = a->find("COMMENT");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->kind(), vkComment);
    EXPECT_EQ(comment->getRawValue(), " c ");
    EXPECT_TRUE(comment->closed());
}

// The input covers both kinds of quote, a quote of the other kind inside a value, no blank between
// two attributes (e and f), blanks around '=', markup and line breaks inside a value, an attribute
// with no '=' or value, and blanks before a tag name.
TEST(Parser, ReadsAttributesInBothQuotesWithOrWithoutBlanks) {
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) +
                            "<a b='1' c=\"2\"/><d e=\"1\"f='x\"y' g = \"<>\r\n\"></d><h i></h>< j k/>");
    const TVk_XmlElement* root = RootElement(document);
    const TVk_XmlElement* a = root->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->closed());
    // A self-closing tag leaves the child list uncreated.
    EXPECT_EQ(a->nodes(), nullptr);
    EXPECT_EQ(a->attributes()->count(), 2);
    EXPECT_EQ(a->getAttributeRaw("b"), "1");
    EXPECT_EQ(a->getAttributeRaw("c"), "2");
    const TVk_XmlElement* d = root->find("d");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getAttributeRaw("e"), "1");
    EXPECT_EQ(d->getAttributeRaw("f"), "x\"y");
    EXPECT_EQ(d->getAttributeRaw("g"), "<>\r\n");
    const TVk_XmlElement* h = root->find("h");
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->attributes(), nullptr);
    ASSERT_NE(h->attributes()->find("i"), nullptr);
    EXPECT_EQ(h->getAttributeRaw("i"), "");
    const TVk_XmlElement* j = root->find("j");
    ASSERT_NE(j, nullptr) << "blanks before the tag name are skipped";
    EXPECT_NE(j->attributes()->find("k"), nullptr);
}

// The five predefined entities and decimal or hex character references, with "x" or "X", are
// decoded, including one above 16 bits. An unknown name, a bare '&', a reference to 0 or to a lone
// surrogate, and a reference without ';' are all kept as written. The leading blank survives
// because "&#32;" turns into a blank only after trimming.
TEST(Parser, DecodesEntityAndCharacterReferencesInTextAndAttributes) {
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) +
                            "<a v=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#X43;&#x1F600;\">"
                            " &#32;x &amp; y&#9; &unknown; a&b &#0; &#xD800; &amp</a>");
    const TVk_XmlElement* a = RootElement(document)->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getAttributeRaw("v"), "<>&\"'ABC\xF0\x9F\x98\x80");
    EXPECT_EQ(a->getRawValue(), " x & y\t &unknown; a&b &#0; &#xD800; &amp")
        << "references are decoded after trimming; anything else stays as it stands";
}

// A CDATA section becomes a child named CDATA, of kind vkData, whose text ends only at "]]>", so
// "]]" inside it stays. Two sections with nothing between them are joined into one node, which
// lets "]]>" be carried split across them; a blank between sections keeps two nodes.
TEST(Parser, ReadsCdataSectionsAndJoinsAdjacentOnes) {
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) +
                            "<a><![CDATA[a]]b]]></a><b><![CDATA[x]]]]><![CDATA[>y]]></b>"
                            "<c><![CDATA[1]]> <![CDATA[2]]></c>");
    const TVk_XmlElement* root = RootElement(document);
    const TVk_XmlElement* a = root->find("a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->find("CDATA"), nullptr);
    EXPECT_EQ(a->find("CDATA")->kind(), vkData);
    EXPECT_EQ(a->find("CDATA")->getRawValue(), "a]]b");

    const TVk_XmlElement* b = root->find("b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->nodes()->count(), 1);
    EXPECT_EQ(b->nodes()->get(0)->getRawValue(), "x]]>y");

    const TVk_XmlElement* c = root->find("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nodes()->count(), 2) << "sections apart from each other stay apart";
}

// Bodies of 10 to 39 characters put the "]]>" and "-->" terminators at every offset inside and
// across the 16-character scan blocks. The 5000-character body reaches past the first reader
// block.
TEST(Parser, FindsTerminatorsAcrossScanBlockBoundaries) {
    for (size_t length = 10; length < 40; ++length) {
        SCOPED_TRACE(length);
        const std::string body(length, 'x');
        TVk_XmlDocument document;
        document.loadFromString(std::string(kHeader) + "<a><![CDATA[" + body + "]]><!--" + body + "--></a>");
        const TVk_XmlElement* a = RootElement(document)->find("a");
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->nodes()->count(), 2);
        EXPECT_EQ(a->nodes()->get(0)->getRawValue(), body);
        EXPECT_EQ(a->nodes()->get(1)->getRawValue(), body);
    }
    std::string large(5000, 'y');
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) + "<a><![CDATA[" + large + "]]></a>");
    EXPECT_EQ(RootElement(document)->find("a")->find("CDATA")->getRawValue(), large)
        << "a terminator beyond the reader's first block is found";
}

// The construct holds a prefixed tag, its declaration, a single-quoted value with a multi-byte
// character, text with an entity, an empty element with a bare attribute, a CDATA section and a
// comment.
TEST(Parser, ReadsConstructsCutByTheReaderBlockBoundary) {
    const std::string construct = "<x:item xmlns:x=\"urn:u\" name='caf\xC3\xA9' >t\xC3\xA9xt &amp; more"
                                  "<c v=\"1\" w/><![CDATA[d]]><!--c--></x:item>";
    const std::string head = std::string(kHeader) + "<r><!--";
    // Move the construct over the first 4096-byte block boundary one byte at a time.
    for (size_t start = 4096 - construct.size(); start <= 4096; ++start) {
        SCOPED_TRACE(start);
        // The padding fills the comment so that the construct begins at byte start: head is the
        // header plus "<r><!--", and the 3 is the closing "-->". start runs from the construct's
        // length below 4096 up to 4096, so the block edge falls once at every byte of the
        // construct.
        const std::string padding(start - head.size() - 3, 'p');
        TVk_XmlDocument document;
        // ASSERT ends the whole test at the first failing offset, so the finds below never work on
        // a missing tree.
        ASSERT_EQ(ParseErrorOf(document, head + padding + "-->" + construct + "</r>"), "no error");
        const TVk_XmlElement* r = RootElement(document)->find("r");
        ASSERT_NE(r, nullptr);
        const TVk_XmlElement* item = r->find("item");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->namespace_(), "x");
        EXPECT_EQ(item->getAttributeRaw("name"), "caf\xC3\xA9");
        // The entity is decoded and the multi-byte character kept whole even when the block edge
        // falls inside either one.
        EXPECT_EQ(item->getRawValue(), "t\xC3\xA9xt & more");
        ASSERT_NE(item->nodes(), nullptr);
        ASSERT_EQ(item->nodes()->count(), 3);
        EXPECT_EQ(item->nodes()->get(0)->getAttributeRaw("v"), "1");
        EXPECT_NE(item->nodes()->get(0)->attributes()->find("w"), nullptr);
        EXPECT_EQ(item->nodes()->get(1)->getRawValue(), "d");
        EXPECT_EQ(item->nodes()->get(2)->getRawValue(), "c");
    }
}

// The DOCTYPE keyword is matched in any letter case. The node is named DOCTYPE, has kind
// vkDocType, and keeps everything between the keyword and '>' untrimmed, leading blank included.
TEST(Parser, ReadsADoctypeInAnyLetterCase) {
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) + "<!doctype note SYSTEM 'n.dtd'><note/>");
    const TVk_XmlElement* doctype = RootElement(document)->find("DOCTYPE");
    ASSERT_NE(doctype, nullptr);
    EXPECT_EQ(doctype->kind(), vkDocType);
    EXPECT_EQ(doctype->getRawValue(), " note SYSTEM 'n.dtd'");
    EXPECT_NE(RootElement(document)->find("note"), nullptr);
}

// A prefix declared on an element resolves for that element's own name, for its descendants and
// their attributes, and, as on d, for attributes of the same tag that follow the declaration. The
// declaration's raw value is the URI, and prefixed attributes are looked up by their qualified
// key.
TEST(Parser, ResolvesNamespacePrefixesInScope) {
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) +
                            "<x:a xmlns:x=\"u\"><x:b x:c=\"1\"/></x:a><d xmlns:y=\"v\" y:e=\"2\"/>");
    const TVk_XmlElement* a = RootElement(document)->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->namespace_(), "x");
    ASSERT_NE(a->getNamespace("x"), nullptr);
    EXPECT_EQ(a->getNamespace("x")->getRawValue(), "u");
    EXPECT_EQ(a->find("b")->getAttributeRaw("x:c"), "1");
    EXPECT_EQ(RootElement(document)->find("d")->getAttributeRaw("y:e"), "2");
}

// A second load into a document that already has a root fails at its own header, at 5, one past
// "<?xml". The first tree stays in place.
TEST(Parser, SecondLoadIntoTheSameDocumentKeepsTheFirstTree) {
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) + "<a/>");
    TVk_XmlNode* first = document.root();
    EXPECT_EQ(ParseErrorOf(document, std::string(kHeader) + "<b/>"), "xml header already exist [\"\" at 5]");
    EXPECT_EQ(document.root(), first);
    EXPECT_NE(RootElement(document)->find("a"), nullptr);
    EXPECT_EQ(document.node_count(), 3) << "the count goes on over both loads";
}

// The end tag named xml closes the header root and ends the parse; the stray "x</y>" behind it
// raises nothing.
TEST(Parser, EndTagOfTheHeaderEndsTheParse) {
    TVk_XmlDocument document;
    document.loadFromString("<?xml?><a/></xml>x</y>");
    ASSERT_NE(RootElement(document), nullptr);
    EXPECT_TRUE(RootElement(document)->closed());
    EXPECT_NE(RootElement(document)->find("a"), nullptr);
}

// With no header, a stylesheet instruction becomes the root itself, of kind vkStylesheet, with its
// pseudo-attributes stored as attributes.
TEST(Parser, StylesheetInstructionStandsInTheHeadersPlace) {
    TVk_XmlDocument document;
    document.loadFromString("<?xml-stylesheet href=\"s.css\"?><a/>");
    ASSERT_NE(RootElement(document), nullptr);
    EXPECT_EQ(RootElement(document)->kind(), vkStylesheet);
    EXPECT_EQ(RootElement(document)->getAttributeRaw("href"), "s.css");
}

// The hook is called for the header, each start tag, attribute, comment and CDATA section, and the
// namespace declaration makes no call. Its current node is the enclosing one: the header for "a",
// and "a" for its attribute. A node the hook places in pNode replaces the one the parser would
// create, and the parser marks it closed because the tag was self-closing.
TEST(Parser, HookSuppliesNodesAndSeesEveryKind) {
    struct TCall {
        std::string Current;
        std::string Name;
        TVk_XmlNodeKind Kind;
    };
    std::vector<TCall> calls;
    // Owned by the tree once attached to pCurrent; the test keeps the pointer only to compare it.
    TVk_XmlElement* replacement = nullptr;
    TVk_XmlDocument document;
    document.setOnCreateNode([&](TVk_XmlDocument* pSender, TVk_StreamReader*, TVk_XmlNode* pCurrent,
                                 const std::string& pNamespace, const std::string& pName, TVk_XmlNodeKind pKind,
                                 TVk_XmlNode*& pNode) {
        // pCurrent is checked for null before its name is read, and the prefix is joined in so
        // prefixed names would show.
        calls.push_back({pCurrent ? std::string(pCurrent->name()) : std::string(), pNamespace.empty() ? pName : pNamespace + ":" + pName,
                         pKind});
        if (pName == "special") {
            // Attached by the hook itself; the parser uses it unchanged.
            replacement = new TVk_XmlElement(pSender, pCurrent, "", "replaced");
            pNode = replacement;
        }
    });
    document.loadFromString("<?xml?><a b=\"1\" xmlns:x=\"u\"><!--c--><![CDATA[d]]><special/></a>");
    const std::vector<std::pair<std::string, TVk_XmlNodeKind>> expected = {
        {"xml", vkDocument}, {"a", vkDefault},     {"b", vkAttribute},
        {"COMMENT", vkComment}, {"CDATA", vkData}, {"special", vkDefault},
    };
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].Name, expected[i].first);
        EXPECT_EQ(calls[i].Kind, expected[i].second);
    }
    EXPECT_EQ(calls[1].Current, "xml");
    EXPECT_EQ(calls[2].Current, "a");
    const TVk_XmlElement* a = RootElement(document)->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->find("replaced"), replacement);
    EXPECT_TRUE(replacement->closed());
    EXPECT_EQ(a->find("special"), nullptr);
}

// A lead byte followed by a byte that cannot continue it gives one replacement, and the next byte
// is read afresh, so "(" survives. A four-byte sequence cut short by '<' also gives one.
TEST(Parser, DecodesMalformedUtf8AsReplacementCharacters) {
    TVk_XmlDocument document;
    document.loadFromString(std::string(kHeader) + "<a v=\"x\xC3(\">\xED\xA0\x80y\xF0\x9F</a>");
    const TVk_XmlElement* a = RootElement(document)->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getAttributeRaw("v"), "x\xEF\xBF\xBD(");
    EXPECT_EQ(a->getRawValue(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy\xEF\xBF\xBD")
        << "an encoded surrogate is three bad bytes; a cut sequence is one replacement";
}

// A character behind "<!" that opens no construct is taken as one character (one beyond 16 bits as
// its first half), and the text goes on behind it.
TEST(Parser, TextGoesOnBehindACharacterAfterAnExclamationMark) {
    // Each case puts one multi-byte character behind "<!". The first two vanish together with the
    // "<!", so only "x" remains, while the four-byte one leaves its second half behind as a
    // replacement character.
    const struct {
        const char* Name;
        std::string Character;
        std::string Text;
    } cases[] = {
        {"two bytes", "\xC3\xA9", "x"},
        {"three bytes", "\xE2\x82\xAC", "x"},
        {"beyond 16 bits", "\xF0\x9F\x98\x80", "\xEF\xBF\xBDx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TVk_XmlDocument document;
        document.loadFromString(std::string(kHeader) + "<a><!" + c.Character + "x</a>");
        const TVk_XmlElement* a = RootElement(document)->find("a");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getRawValue(), c.Text);
    }
}

// The element hook sees every element of the tree once it is whole, innermost first, and an element
// it takes over leaves the tree at once.
TEST(Parser, ElementHookTakesOverElementsAsTheyAreRead) {
    TVk_XmlDocument document;
    std::vector<std::string> seen;
    // The hook runs once an element is closed and gets its depth below the header root, with list
    // at 0. Returning true removes the element from the tree at once, subtree included, so "part"
    // goes along with the first entry. Only elements reach the hook; the comment does not.
    document.setOnElementRead([&seen](TVk_XmlElement* pElement, int pDepth) {
        seen.push_back(std::string(pElement->name()) + "@" + std::to_string(pDepth) + "=" + pElement->getAttributeRaw("n"));
        EXPECT_TRUE(pElement->closed());
        return pElement->name() == "entry";
    });
    document.loadFromString(std::string(kHeader) +
                            "<list><entry n=\"1\"><part/></entry><!--c--><entry n=\"2\"/><keep n=\"3\"/></list>");
    const std::vector<std::string> expected = {"part@2=", "entry@1=1", "entry@1=2", "keep@1=3", "list@0="};
    EXPECT_EQ(seen, expected);
    const TVk_XmlElement* list = RootElement(document)->find("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->nodes()->count(), 2);
    EXPECT_EQ(list->nodes()->get(0)->kind(), vkComment);
    EXPECT_EQ(list->nodes()->get(1)->name(), "keep");
    // saveToString(false) writes what remains on one line, with a full header, and writes an empty
    // element as "<keep n="3" />".
    EXPECT_EQ(document.saveToString(false),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><list><!--c--><keep n=\"3\" /></list>");
}

// Parsed nodes share the document's memory; one handed back to the caller stays usable after the
// document is gone (the sanitizer build checks the memory).
TEST(Parser, AnAttributeTakenOutOutlivesItsDocument) {
    // Detaching b hands it to the test, which deletes it after the document is gone.
    TVk_XmlAttribute* kept = nullptr;
    {
        TVk_XmlDocument document;
        document.loadFromString(std::string(kHeader) + "<a b=\"value kept after the document\" c=\"1\"/>");
        TVk_XmlElement* a = RootElement(document)->find("a");
        kept = a->attributes()->find("b");
        a->removeAttribute(kept);
    }
    EXPECT_EQ(kept->getRawValue(), "value kept after the document");
    delete kept;
}

// A reader that consumes elements while they are parsed gets views of the caller's bytes; what stays
// in the tree, and an attribute the reader takes out, must read the same once the bytes are gone.
TEST(Parser, TextsOfAConsumingParseOutliveTheCallersBytes) {
    // taken holds the attribute the hook pulls out. "drop" leaves the tree because the hook
    // returns true, and "take" stays without its v.
    TVk_XmlDocument document;
    std::unique_ptr<TVk_XmlAttribute> taken;
    document.setOnElementRead([&taken](TVk_XmlElement* pElement, int) {
        if (pElement->name() == "take") {
            // The unique_ptr takes the node first, and removeAttribute then detaches it so the
            // tree no longer refers to it.
            taken.reset(pElement->attributes()->find("v"));
            pElement->removeAttribute(taken.get());
        }
        return pElement->name() == "drop";
    });
    auto bytes = std::make_unique<std::string>(
        std::string(kHeader) + "<list xmlns:x=\"urn:x\" x:n=\"a value longer than sixteen bytes\">"
                               "<drop/><keep>text kept</keep><![CDATA[data kept]]><!--note-->"
                               "<take v=\"taken value\"/></list>");
    document.loadFromBytes(*bytes);
    // Overwriting and then freeing the bytes means that any kept text still reading from them
    // would now read wrong.
    std::fill(bytes->begin(), bytes->end(), '#');
    bytes.reset();

    const TVk_XmlElement* list = RootElement(document)->find("list");
    ASSERT_NE(list, nullptr);
    // A prefixed value past sixteen bytes checks both the qualified key and the prefix after the
    // bytes are gone.
    EXPECT_EQ(list->getAttributeRaw("x:n"), "a value longer than sixteen bytes");
    EXPECT_EQ(list->attributes()->find("x:n")->namespace_(), "x");
    EXPECT_EQ(list->getNamespace("x")->getRawValue(), "urn:x");
    EXPECT_EQ(list->find("keep")->getRawValue(), "text kept");
    EXPECT_EQ(list->find("CDATA")->getRawValue(), "data kept");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->name(), "v");
    EXPECT_EQ(taken->getRawValue(), "taken value");
    // The saved tree lacks the dropped element, and take is written with no attributes.
    EXPECT_EQ(document.saveToString(false),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><list xmlns:x=\"urn:x\" x:n=\"a value "
              "longer than sixteen bytes\"><keep>text kept</keep><![CDATA[data kept]]><!--note--><take /></list>");
}

// Text in pieces between child elements is joined; many pieces must not each copy all before them.
TEST(Parser, ElementTextInManyPiecesIsJoined) {
    // 2000 pieces separated by empty elements; no piece has blanks, so trimming leaves them and
    // the join is plain concatenation.
    std::string text = std::string(kHeader) + "<a>";
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        text += "piece" + std::to_string(i) + "<b/>";
        expected += "piece" + std::to_string(i);
    }
    text += "</a>";
    TVk_XmlDocument document;
    document.loadFromString(text);
    EXPECT_EQ(RootElement(document)->find("a")->getRawValue(), expected);
}

// setToken_buffer_size shrinks the scan block to 4. Three blocks cover the 10-character comment
// body, so 4 + 12 + 1 gives 17. The bad token at offset 3 is reported one block on, at 7 instead
// of the 19 it gives with 16.
TEST(Parser, SmallerScanBlocksMoveErrorPositions) {
    TVk_XmlDocument document;
    document.setToken_buffer_size(4);
    EXPECT_EQ(ParseErrorOf(document, "<!--abcdefghij"), "invalid character found - \"-\" expected [\"\" at 17]");
    EXPECT_EQ(ParseErrorOf(document, "<a =\"1\" b=\"2\">"), "invalid character for token [\"\" at 7]");
}

// The big-endian byte order mark switches the reader to two bytes per character; the 24 bytes are
// the mark and eleven characters.
TEST(Parser, ReadsUtf16TextWithAByteOrderMark) {
    TVk_XmlDocument document;
    document.loadFromBytes(std::string("\xFE\xFF\0<\0?\0x\0m\0l\0?\0>\0<\0a\0/\0>", 24));
    ASSERT_NE(RootElement(document), nullptr);
    EXPECT_NE(RootElement(document)->find("a"), nullptr);
}

} // namespace
} // namespace tarvane
