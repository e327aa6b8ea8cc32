#pragma once
// The recursive-descent XML parser behind TVk_XmlDocument's load operations.
//
// The parser works on the whole text as UTF-8 bytes and hands out views of it, so that names and
// values reach the nodes with a single copy. Positions (in error messages and in the reader a
// node-creation hook is given) count UTF-16 code units of the text; they are worked out from the
// byte cursor only when somebody asks for one.

#include "xml/document.h"
#include "xml/stream_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvane {

// The text to parse: well-formed UTF-8, either a view of the caller's bytes or a decoded copy.
class TVk_XmlSourceText {
public:
    // Detects a byte-order mark (UTF-8, UTF-16 LE or BE) and otherwise takes the bytes as UTF-8;
    // malformed sequences become U+FFFD, as the stream reader decodes them. pBytes must outlive this.
    explicit TVk_XmlSourceText(std::string_view pBytes);
    std::string_view text() const { return fText; }

private:
    std::string fDecoded;
    std::string_view fText;
};

class TVk_XmlParser {
public:
    // pReader stands for the parse in errors and hook calls; the text is read from pText. Nodes the
    // parser makes refer to the text; pTextGoes tells that it goes when the parse ends (the caller
    // then has the nodes that stay keep their texts), else it lasts as long as the nodes.
    TVk_XmlParser(TVk_XmlDocument& pDocument, TVk_StreamReader& pReader, std::string_view pText, bool pTextGoes)
        : fDocument(pDocument), fReader(pReader), fText(pText), fTextGoes(pTextGoes) {}

    // Parses the whole text at the top level (no current node).
    void parse() { parseContent(nullptr, false); }

private:
    // pLends: whether pNode was made by the parser, so that its texts may be views of the text.
    bool parseContent(TVk_XmlNode* pNode, bool pLends);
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

    // Scanning helpers. Each leaves the cursor where a block-wise scan of token_buffer_size characters
    // leaves it, which decides the positions of later errors. The views they answer point into the text.
    std::string_view readToken();
    void readPrefixedName(std::string_view& pPrefix, std::string_view& pName);
    std::string_view readUntilText(std::string_view pTerminator);
    std::string_view readUntilStop(std::string_view pStops);
    // The text from the cursor to pFound, which becomes the cursor; with npos the scan ran off the end.
    std::string_view takeUntil(size_t pFound);
    std::string_view readTextContent();
    std::string_view readQuotedValue();

    // The cursor is a byte index; it may stand beyond the end of the text (reading at the end still
    // advances), each byte beyond counting as one position.
    int64_t size() const { return static_cast<int64_t>(fText.size()); }
    bool atEnd() const { return fPos >= size(); }
    // The byte at an index, 0 beyond the text (the zero filling of the scan blocks).
    uint8_t byteAt(int64_t pIndex) const {
        return pIndex >= 0 && pIndex < size() ? static_cast<uint8_t>(fText[static_cast<size_t>(pIndex)]) : 0;
    }
    bool isEndMarkAt(int64_t pIndex) const;
    // Takes one character and answers a byte below 128, the first byte of a longer character, or 0xFFFF
    // at the end of the text and for the character U+FFFF.
    char16_t readChar();
    // Puts the cursor back where the last readChar found it.
    void unreadChar();
    // Moves the cursor over blanks, as readChar would one by one.
    void skipBlanks();
    int current() const { return fPos < size() ? static_cast<uint8_t>(fText[static_cast<size_t>(fPos)]) : -1; }

    // UTF-16 positions.
    int64_t unitsAt(int64_t pBytePos);
    int64_t totalUnits();
    // Where the cursor stands after block reads from pStart that reached pIndex (bytes in, units out).
    int64_t unitsAfterBlocksReaching(int64_t pStart, int64_t pIndex);
    // Places the cursor where a scan from pStart that ran off the end of the text leaves it.
    void placeBehindText(int64_t pStart);
    // Gives the reader the cursor's position, for a hook or an error.
    void syncReader(int64_t pUnits) { fReader.setPosition(pUnits); }

    // The hook's node, or a new element in the document's node memory whose names are views of the text.
    TVk_XmlNode* createNode(TVk_XmlNode* pCurrent, std::string_view pNamespace, std::string_view pName,
                            TVk_XmlNodeKind pKind, bool& pSupplied);
    // Asks the document's hook for a node; none when there is no hook or it supplies none.
    TVk_XmlNode* nodeFromHook(TVk_XmlNode* pCurrent, std::string_view pNamespace, std::string_view pName,
                              TVk_XmlNodeKind pKind);
    // Gives a node its value: a view of the text for a node the parser made, a copy for a supplied one.
    void setNodeValue(TVk_XmlNode* pNode, bool pSupplied, std::string_view pValue);
    // The texts of a supplied node's subtree stop pointing into the text, which the parse is done with.
    void keepSuppliedTexts(TVk_XmlNode* pNode, bool pSupplied);
    // Takes a default node that failed (or was never part of the tree) out and destroys it.
    void discardNode(TVk_XmlNode* pCurrent, TVk_XmlNode* pNode, bool pSupplied);

    [[noreturn]] void raise(const std::string& pMessage);
    [[noreturn]] void raiseAt(int64_t pUnits, const std::string& pMessage);
    [[noreturn]] void raiseFmt(const std::string& pMessage, std::initializer_list<std::string> pArgs);

    TVk_XmlDocument& fDocument;
    TVk_StreamReader& fReader;
    std::string_view fText;
    bool fTextGoes;
    int64_t fPos = 0;
    int64_t fCharStart = 0; // where the last readChar started
    // The last position turned into units, at a character boundary, so that positions asked for in
    // order cost only the bytes between them.
    int64_t fCheckpointByte = 0;
    int64_t fCheckpointUnits = 0;
    int64_t fTotalUnits = -1;
    int fDepth = 0;
    // The CDATA section read last and the byte just behind its "]]>": a section that follows it
    // directly continues it (the writer splits a "]]>" in a value that way).
    TVk_XmlNode* fLastData = nullptr;
    int64_t fLastDataEnd = -1;
};

// Decodes the predefined entities and character references; any other "&" is kept as it stands.
std::string DecodeXmlEntities(std::string_view pText);

} // namespace tarvane
