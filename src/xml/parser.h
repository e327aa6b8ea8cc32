#pragma once
// The recursive-descent XML parser behind TVk_XmlDocument's load operations.

#include "xml/document.h"
#include "xml/stream_reader.h"

#include <string>
#include <string_view>

namespace tarvane {

class TVk_XmlParser {
public:
    TVk_XmlParser(TVk_XmlDocument& pDocument, TVk_StreamReader& pReader) : fDocument(pDocument), fReader(pReader) {}

    // Parses the whole text at the top level (no current node).
    void parse() { parseContent(nullptr); }

private:
    bool parseContent(TVk_XmlNode* pNode);
    bool parseNode(TVk_XmlNode* pCurrent);
    bool parseEndTag(TVk_XmlNode* pCurrent);
    bool parseComment(TVk_XmlNode* pCurrent);
    bool parseDocType(TVk_XmlNode* pCurrent);
    bool parseData(TVk_XmlNode* pCurrent, int64_t pMarkupStart);
    bool parseHeader(TVk_XmlNode* pCurrent);
    bool parseStartTag(TVk_XmlNode* pCurrent);
    bool parseTagAttributes(TVk_XmlNode* pNode);
    void parseAttribute(TVk_XmlNode* pNode);
    void parseAttributeValue(TVk_XmlAttribute* pAttribute, bool pIsNamespace);

    // Scanning helpers; each leaves the cursor as the block-wise scan of the original reader did. The
    // text they answer is a view into the reader's buffer, valid until the reader buffers more text.
    std::u16string_view readToken();
    void readPrefixedName(std::string& pPrefix, std::string& pName);
    std::u16string_view readUntilText(std::u16string_view pTerminator);
    std::u16string_view readUntilStop(std::u16string_view pStops);
    std::u16string_view readQuotedValue();

    // The character at an absolute index, 0 beyond the data (the zero filling of the scan blocks).
    char16_t charAt(int64_t pIndex);
    // Sets the cursor and buffers the character there, as the block reads of a scan do.
    void placeCursor(int64_t pPosition);
    // Where the cursor stands after block reads from pStart that reached pIndex.
    int64_t cursorAfterBlocksReaching(int64_t pStart, int64_t pIndex);
    // Where the cursor stands after a scan from pStart that ran off the end of the data.
    int64_t cursorBehindData(int64_t pStart);
    char16_t readChar() { return static_cast<char16_t>(fReader.ReadChar()); }

    TVk_XmlNode* createNode(TVk_XmlNode* pCurrent, const std::string& pNamespace, const std::string& pName,
                            TVk_XmlNodeKind pKind, bool& pSupplied);
    // Takes a default node that failed (or was never part of the tree) out and destroys it.
    void discardNode(TVk_XmlNode* pCurrent, TVk_XmlNode* pNode, bool pSupplied);

    [[noreturn]] void raise(const std::string& pMessage);
    [[noreturn]] void raiseFmt(const std::string& pMessage, std::initializer_list<std::string> pArgs);

    TVk_XmlDocument& fDocument;
    TVk_StreamReader& fReader;
    int fDepth = 0;
    // The CDATA section read last and the position just behind its "]]>": a section that follows it
    // directly continues it (the writer splits a "]]>" in a value that way).
    TVk_XmlNode* fLastData = nullptr;
    int64_t fLastDataEnd = -1;
};

// Decodes the predefined entities and character references; any other "&" is kept as it stands.
std::u16string DecodeXmlEntities(std::u16string_view pText);

} // namespace tarvane
