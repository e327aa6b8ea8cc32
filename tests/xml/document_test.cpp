/*
 * Tests writing and reading XML documents: text round trips, file handling and error reporting.
 * BuildTrickyDocument builds a tree by hand with texts that a writer must escape or split, in
 * element text, attribute values and CDATA bodies. The round-trip tests save it, load it back and
 * compare text or node values. When xmllint is found on PATH, it checks that the output is
 * well-formed. TempFolder gives each file test its own fresh directory and removes it afterwards,
 * so counting directory entries shows whether a temporary file was left behind.
 */
#include "xml/document.h"

#include "platform/encoding.h"
#include "platform/exceptions.h"
#include "platform/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h> // access

namespace tarvane {
namespace {

namespace fs = std::filesystem;

// The texts contain markup characters, entity-like sequences, both quote characters, the CDATA end
// marker, whitespace at the edges, mixed line breaks, a lone space, text that looks like a CDATA
// section, and a comment end marker.
const std::string kTricky[] = {
    "a<b>c",
    "x & y &amp; &#65; &unknown;",
    "say \"hi\" and 'bye'",
    "end ]]> of data",
    "  leading and trailing  ",
    "\ttab\r\nline\nbreaks\r",
    "Gr\xC3\xBC\xC3\x9F" "e, \xC3\xA9t\xC3\xA9, \xE2\x82\xAC 5, \xF0\x9F\x98\x80",
    " ",
    "<![CDATA[ x ]]>",
    "-->",
};

// A document that holds every tricky text as element text, attribute value and CDATA body, under
// names with prefixes, digits, dots, dashes and underscores.
void BuildTrickyDocument(TVk_XmlDocument& pDocument) {
    // The root node is created with the document kind and installed with setRoot. Every other node
    // is attached by passing its parent to the constructor.
    auto* root = new TVk_XmlElement(&pDocument, nullptr, "", "xml");
    root->setKind(vkDocument);
    pDocument.setRoot(root);
    auto* comment = new TVk_XmlElement(&pDocument, root, "", "COMMENT");
    comment->setKind(vkComment);
    comment->setRawValue(" texts that must survive ");
    // The top element uses prefix t, whose namespace value contains & and must be escaped when
    // written.
    auto* top = new TVk_XmlElement(&pDocument, root, "t", "inventory.v-2_0");
    auto* declaration = new TVk_XmlNamespace(&pDocument, top, "", "t");
    declaration->setRawValue("urn:tarvane?a=1&b=2");
    top->setAttributeRaw("t:path", "C:\\games\\\xC3\xBC\\");
    int index = 0;
    for (const std::string& text : kTricky) {
        // Odd indexes get the t prefix and even ones none, so both forms occur. Each item carries
        // its text three ways and has a lang child that holds one CDATA node, plus an empty child
        // element.
        auto* item = new TVk_XmlElement(&pDocument, top, index % 2 ? "t" : "", "item" + std::to_string(index));
        item->addAttribute("value", text);
        item->setRawValue(text);
        auto* lang = new TVk_XmlElement(&pDocument, item, "", "lang");
        lang->addAttribute("id", "de-de");
        auto* data = new TVk_XmlElement(&pDocument, lang, "", "CDATA");
        data->setKind(vkData);
        data->setRawValue(text);
        new TVk_XmlElement(&pDocument, item, "", "empty");
        ++index;
    }
    auto* numbers = new TVk_XmlElement(&pDocument, top, "", "numbers");
    // A float, a double, a bool and a string attribute. The loaded values of 0.1f and 1e20 must
    // compare exactly, so the written numbers must keep enough digits. "007" is passed as a string
    // so its leading zeros are kept.
    numbers->addAttribute("single", 0.1f);
    numbers->addAttribute("big", 1e20);
    numbers->addAttribute("flag", true);
    numbers->addAttribute("id", std::string("007"));
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tarvane-xml-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in the buffer with a unique name and creates the
        // directory. It returns null on failure, which stops the test.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FFolder = pattern;
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload reports failure through the code instead of throwing from
        // TearDown.
        fs::remove_all(FFolder, error);
    }
    std::string Path(const std::string& pName) const { return (FFolder / pName).string(); }
    static std::string ReadFile(const std::string& pName) {
        std::ifstream in(pName, std::ios::binary);
        std::stringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteFile(const std::string& pName, const std::string& pBytes) {
        std::ofstream(pName, std::ios::binary) << pBytes;
    }
    size_t EntryCount() const {
        // Counts every entry in the folder, including any temporary file a save may have left
        // behind.
        return static_cast<size_t>(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
    }

    fs::path FFolder;
};

// The xmllint binary on the search path, or empty.
std::string FindXmllint() {
    // With PATH unset only /usr/bin is searched. Empty PATH entries are skipped, and the first
    // executable file named xmllint wins.
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/xmllint";
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

using DocumentRoundTrip = TempFolder;

// Both layouts are checked: text saved, loaded and saved again must equal the first save byte for
// byte.
TEST_F(DocumentRoundTrip, SaveLoadSaveGivesIdenticalText) {
    TVk_XmlDocument built;
    BuildTrickyDocument(built);
    for (const bool beautify : {true, false}) {
        SCOPED_TRACE(beautify ? "beautified" : "compact");
        const std::string first = built.saveToString(beautify);
        TVk_XmlDocument loaded;
        loaded.loadFromString(first);
        // Comparing saved text shows that the writer and reader agree. The next test checks the
        // loaded values themselves.
        EXPECT_EQ(loaded.saveToString(beautify), first);
    }
}

TEST_F(DocumentRoundTrip, LoadedTreeHoldsTheExactTexts) {
    TVk_XmlDocument built;
    BuildTrickyDocument(built);
    TVk_XmlDocument loaded;
    loaded.loadFromString(built.saveToString(true));
    const TVk_XmlElement* top = loaded.root() ? static_cast<TVk_XmlElement*>(loaded.root())->find("inventory.v-2_0")
                                              : nullptr;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->namespace_(), "t");
    EXPECT_EQ(top->getNamespace("t")->getRawValue(), "urn:tarvane?a=1&b=2");
    EXPECT_EQ(top->getAttributeRaw("t:path"), "C:\\games\\\xC3\xBC\\");
    int index = 0;
    for (const std::string& text : kTricky) {
        SCOPED_TRACE(index);
        const TVk_XmlElement* item = top->find("item" + std::to_string(index++));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getRawValue(), text);
        EXPECT_EQ(item->getAttributeRaw("value"), text);
        const TVk_XmlElement* lang = item->find("lang");
        ASSERT_NE(lang, nullptr);
        ASSERT_NE(lang->nodes(), nullptr);
        // The text with the CDATA end marker cannot be written as a single section, yet each lang
        // element must read back one data node holding the whole text.
        ASSERT_EQ(lang->nodes()->count(), 1) << "a split CDATA section reads back as one node";
        EXPECT_EQ(lang->nodes()->get(0)->kind(), vkData);
        EXPECT_EQ(lang->nodes()->get(0)->getRawValue(), text);
    }
    const TVk_XmlElement* numbers = top->find("numbers");
    ASSERT_NE(numbers, nullptr);
    float single = 0.0f;
    double big = 0.0;
    EXPECT_TRUE(numbers->getAttribute("single", single));
    // Exact equality: the written text has to parse back to the same float and double.
    EXPECT_EQ(single, 0.1f);
    EXPECT_TRUE(numbers->getAttribute("big", big));
    EXPECT_EQ(big, 1e20);
    EXPECT_EQ(numbers->getAttributeRaw("id"), "007");
}

// Skipped when xmllint is absent. Each layout is written to a file and checked with --noout. Both
// stdout and stderr go to a report file, which must stay empty, so warnings fail the test as well.
TEST_F(DocumentRoundTrip, WrittenTextIsWellFormedForXmllint) {
    const std::string xmllint = FindXmllint();
    if (xmllint.empty())
        GTEST_SKIP() << "xmllint is not installed";
    TVk_XmlDocument built;
    BuildTrickyDocument(built);
    for (const bool beautify : {true, false}) {
        SCOPED_TRACE(beautify ? "beautified" : "compact");
        const std::string name = Path(beautify ? "beautified.xml" : "compact.xml");
        built.saveToFile(name, beautify);
        const std::string report = Path("xmllint.txt");
        // Paths are wrapped in single quotes so that the shell keeps the temp folder path as one
        // word.
        const std::string command = "'" + xmllint + "' --noout '" + name + "' > '" + report + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(report) << ReadFile(name);
        EXPECT_EQ(ReadFile(report), "") << "xmllint reports nothing, not even a warning";
    }
}

using DocumentFiles = TempFolder;

TEST_F(DocumentFiles, SaveToFileWritesTheTextAndRemembersTheName) {
    TVk_XmlDocument document;
    BuildTrickyDocument(document);
    const std::string name = Path("out.xml");
    // A file of 100000 bytes is written first. A save that did not truncate would leave its tail
    // behind, and the content comparison would fail.
    WriteFile(name, std::string(100000, 'x'));
    document.saveToFile(name, true);
    EXPECT_EQ(ReadFile(name), document.saveToString(true)) << "the old, longer content is gone";
    EXPECT_EQ(document.filename(), name);
    // Exactly one entry means the save left no other file in the folder.
    EXPECT_EQ(EntryCount(), 1u);

    TVk_XmlDocument loaded;
    loaded.loadFromFile(name);
    EXPECT_EQ(loaded.filename(), name);
    EXPECT_EQ(loaded.saveToString(true), document.saveToString(true));
}

TEST_F(DocumentFiles, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    const std::string name = Path("out.xml");
    WriteFile(name, "old content");
    TVk_XmlDocument document;
    BuildTrickyDocument(document);
    // Adding a vkDocType node makes saving throw EVk_XmlStoringError, as both assertions below
    // expect. This is used to test a failed save.
    auto* doctype = new TVk_XmlElement(&document, document.root(), "", "DOCTYPE");
    doctype->setKind(vkDocType);
    EXPECT_THROW(document.saveToFile(name, true), EVk_XmlStoringError);
    // The failed save leaves the existing file's content unchanged, and a second entry count
    // confirms no leftover file.
    EXPECT_EQ(ReadFile(name), "old content");
    EXPECT_EQ(EntryCount(), 1u);

    EXPECT_THROW(document.saveToFile(Path("new.xml"), true), EVk_XmlStoringError);
    // Saving under a new name that fails creates no file at all.
    EXPECT_FALSE(FileExists(Path("new.xml")));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(DocumentFiles, UncreatableFileKeepsTheOldFileName) {
    TVk_XmlDocument document;
    BuildTrickyDocument(document);
    document.setFilename("before.xml");
    // When the folder does not exist the save throws EFileError, and the document keeps the name
    // it had before.
    EXPECT_THROW(document.saveToFile(Path("no/such/folder/out.xml"), true), EFileError);
    EXPECT_EQ(document.filename(), "before.xml");
}

TEST_F(DocumentFiles, LoadFromFileNamesTheFileInErrors) {
    TVk_XmlDocument document;
    EXPECT_THROW(document.loadFromFile(Path("missing.xml")), EFileError);
    // Opening a missing file fails before the name is stored.
    EXPECT_EQ(document.filename(), "") << "a file that cannot be opened leaves the name";

    const std::string name = Path("broken.xml");
    WriteFile(name, "<?xml?><a>");
    try {
        document.loadFromFile(name);
        ADD_FAILURE() << "no parse error";
    } catch (const EVk_XmlParseError& e) {
        // The parse error message quotes the file name and a position. After a failed parse, the
        // root is null.
        EXPECT_EQ(e.Message(), "tag \"a\" not closed [\"" + name + "\" at 11]");
    }
    EXPECT_EQ(document.root(), nullptr);
}

TEST_F(DocumentFiles, LoadsUtf16Files) {
    const std::u16string text = u"<?xml version=\"1.0\"?><a v=\"\u00FC\">\u20AC</a>";
    const std::string name = Path("utf16.xml");
    // The bytes FF FE are the UTF-16 little-endian byte order mark, followed by the encoded text.
    // After loading, the values compare equal to UTF-8 byte strings.
    WriteFile(name, "\xFF\xFE" + TEncoding::Unicode().GetBytes(text));
    TVk_XmlDocument document;
    document.loadFromFile(name);
    ASSERT_NE(document.root(), nullptr);
    const TVk_XmlElement* a = static_cast<TVk_XmlElement*>(document.root())->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRawValue(), "\xE2\x82\xAC");
    EXPECT_EQ(a->getAttributeRaw("v"), "\xC3\xBC");
}

// Checks the settings of a freshly built document: token buffer 16, no nodes, no root, no file
// name, '.' as decimal separator, and no node creation callback.
TEST(TVk_XmlDocument, StartsWithTheDocumentedSettings) {
    TVk_XmlDocument document;
    EXPECT_EQ(document.token_buffer_size(), 16);
    EXPECT_EQ(document.node_count(), 0);
    EXPECT_EQ(document.root(), nullptr);
    EXPECT_EQ(document.filename(), "");
    EXPECT_EQ(document.format().DecimalSeparator, '.');
    EXPECT_FALSE(document.onCreateNode());
}

} // namespace
} // namespace tarvane
