/*
 * Parses XML text held as UTF-8 into a node tree, moving one byte cursor (fPos) over fText and
 * reporting positions in UTF-16 code units through unitsAt. TVk_XmlSourceText first picks the text
 * from the raw bytes. Control then runs by recursive descent: parseContent reads text and hands
 * each "<" to parseNode, which dispatches to end tags, comments, doctypes, CDATA, the header or a
 * start tag; a start tag reads its attributes and then its own content the same way. Nodes come
 * from the onCreateNode hook or from the document's arena, and parser-made texts refer to the
 * source, marked lent when fTextGoes. Shared state across the calls is the cursor, fCharStart for
 * one-step unreading, the depth count, the last CDATA node with its end position, and the unit
 * checkpoint.
 */
#include "xml/parser.h"

#include "platform/encoding.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tarvane {

namespace {

// readChar returns this both past the end of the text and for the three bytes of U+FFFF.
constexpr char16_t kEndOfData = 0xFFFF; // Read's -1 taken as a 16-bit character

// Character classes of the bytes below 256: blanks, and the characters of names.
constexpr uint8_t kBlank = 1;
// Built at compile time. Byte 8 counts as blank along with tab, LF, CR and space. The colon is not
// a token character, so readPrefixedName can split "p:n". Bytes from 128 up are neither blank nor
// token.
constexpr uint8_t kToken = 2;
constexpr std::array<uint8_t, 256> kCharClass = [] {
    std::array<uint8_t, 256> classes{};
    for (const int c : {8, 9, 10, 13, 32})
        classes[static_cast<size_t>(c)] = kBlank;
    for (int c = 0; c < 256; ++c)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
            c == '.')
            classes[static_cast<size_t>(c)] = kToken;
    return classes;
}();

// The c < 256 guard keeps char16_t values such as kEndOfData from indexing past the table.
bool IsBlank(char16_t c) { return c < 256 && (kCharClass[c] & kBlank) != 0; }

bool IsTokenChar(char16_t c) { return c < 256 && (kCharClass[c] & kToken) != 0; }

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuationByte(uint8_t c) { return (c & 0xC0) == 0x80; }

// Removes every character with a code up to 32 from both ends (in UTF-8 these are single bytes).
std::string_view TrimControls(std::string_view pText) {
    // Example: " \tab\r\n" becomes "ab". Bytes of multibyte characters are all at least 0x80, so
    // they are never trimmed.
    size_t begin = 0;
    size_t end = pText.size();
    while (begin < end && static_cast<uint8_t>(pText[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<uint8_t>(pText[end - 1]) <= 32)
        --end;
    return pText.substr(begin, end - begin);
}

// Text that starts inside a character beyond 16 bits (behind "<!" that took its first half) starts
// with the rest of it, which stands alone as U+FFFD, as a lone UTF-16 surrogate would.
std::string WholeCharacters(std::string_view pText) {
    // Counts the leading continuation bytes and replaces them all with one U+FFFD (EF BF BD); text
    // that starts on a whole character comes back unchanged.
    size_t rest = 0;
    while (rest < pText.size() && IsContinuationByte(static_cast<uint8_t>(pText[rest])))
        ++rest;
    if (rest == 0)
        return std::string(pText);
    return "\xEF\xBF\xBD" + std::string(pText.substr(rest));
}

// Accepts the five predefined names and numeric references; "#x41" and "#65" both yield 0x41. A
// lone "#" fails the size test, and "#x" leaves no digits.
bool DecodeReference(std::string_view pBody, char32_t& pCode) {
    if (pBody == "amp")
        pCode = U'&';
    else if (pBody == "lt")
        pCode = U'<';
    else if (pBody == "gt")
        pCode = U'>';
    else if (pBody == "quot")
        pCode = U'"';
    else if (pBody == "apos")
        pCode = U'\'';
    else if (pBody.size() >= 2 && pBody[0] == '#') {
        const bool hex = pBody[1] == 'x' || pBody[1] == 'X';
        const std::string_view digits = pBody.substr(hex ? 2 : 1);
        // At most eight digits keeps the accumulated code inside 32 bits in both bases before the
        // range check.
        if (digits.empty() || digits.size() > 8)
            return false;
        char32_t code = 0;
        for (char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        // Rejects character 0, codes beyond U+10FFFF and the surrogate range, which have no UTF-8
        // form.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        pCode = code;
    } else {
        return false;
    }
    return true;
}

std::string ToString(std::string_view pText) { return std::string(pText); }

} // namespace

// References that do not decode are kept literally. Example: "a&amp;b&x" gives out "a", then "&"
// is pushed and popped for "amp" and '&' appended; then "b", then "&" stays because no ';'
// follows; then "x". The result is "a&b&x".
std::string DecodeXmlEntities(std::string_view pText) {
    size_t amp = pText.find('&');
    if (amp == std::string_view::npos)
        return std::string(pText);
    std::string out;
    out.reserve(pText.size());
    size_t done = 0;
    while (amp != std::string_view::npos) {
        out.append(pText.substr(done, amp - done));
        done = amp + 1;
        out.push_back('&');
        // The body is at most 11 characters ("#x" and eight digits fit); counted in bytes, which can
        // only differ for bodies that are no reference anyway.
        const size_t semicolon = pText.find(';', amp + 1);
        char32_t code = 0;
        // The distance of at most 12 limits the body between '&' and ';' to 11 bytes.
        if (semicolon != std::string_view::npos && semicolon - amp <= 12 &&
            DecodeReference(pText.substr(amp + 1, semicolon - amp - 1), code)) {
            out.pop_back();
            AppendUtf8(out, code);
            done = semicolon + 1;
        }
        // After a reference that did not decode, the search restarts just behind its '&', so
        // "&&amp;" still decodes the second one.
        amp = pText.find('&', done);
    }
    out.append(pText.substr(done));
    return out;
}

// ---- source text ----

TVk_XmlSourceText::TVk_XmlSourceText(std::string_view pBytes) {
    // The UTF-8 mark is checked first and only stripped. Text that then passes IsValidUtf8 is used
    // as the text directly. UTF-16 with either byte-order mark, and any other bytes, are converted
    // and the result is held in fDecoded, which fText then views.
    const auto startsWith = [&pBytes](std::string_view pMark) { return pBytes.substr(0, pMark.size()) == pMark; };
    const TEncoding* wide = nullptr;
    if (startsWith(TEncoding::UTF8().Preamble()))
        pBytes.remove_prefix(TEncoding::UTF8().Preamble().size());
    else if (startsWith(TEncoding::Unicode().Preamble()))
        wide = &TEncoding::Unicode();
    else if (startsWith(TEncoding::BigEndianUnicode().Preamble()))
        wide = &TEncoding::BigEndianUnicode();
    if (wide) {
        pBytes.remove_prefix(wide->Preamble().size());
        fDecoded = Utf16ToUtf8(wide->GetString(reinterpret_cast<const uint8_t*>(pBytes.data()), pBytes.size()));
        fText = fDecoded;
        return;
    }
    if (IsValidUtf8(pBytes)) {
        fText = pBytes;
        return;
    }
    fDecoded = Utf16ToUtf8(Utf8ToUtf16(pBytes));
    fText = fDecoded;
}

// ---- positions and errors ----

int64_t TVk_XmlParser::unitsAt(int64_t pBytePos) {
    // Positions past the end come from readChar stepping beyond the text; each such step counts as
    // one unit.
    if (pBytePos >= size())
        return totalUnits() + (pBytePos - size());
    // Counting resumes from the last checkpoint unless the position lies before it, so a cursor
    // that mostly moves forward keeps the total cost linear.
    int64_t from = fCheckpointByte;
    int64_t units = fCheckpointUnits;
    if (pBytePos < from) {
        from = 0;
        units = 0;
    }
    const auto* text = reinterpret_cast<const uint8_t*>(fText.data());
    for (int64_t i = from; i < pBytePos; ++i) {
        const uint8_t c = text[i];
        if (!IsContinuationByte(c))
            ++units;
        // A character beyond the 16-bit range takes two code units once it has been passed whole; a
        // cursor inside it has taken the first.
        if (c >= 0xF0 && i + 3 < pBytePos)
            ++units;
    }
    // The checkpoint is set only on a character boundary. Resuming inside a four-byte character
    // would skip its lead and lose the second unit it adds.
    if (!IsContinuationByte(text[pBytePos])) {
        fCheckpointByte = pBytePos;
        fCheckpointUnits = units;
    }
    return units;
}

int64_t TVk_XmlParser::totalUnits() {
    // A negative value means the total is not computed yet; it is computed once and cached.
    if (fTotalUnits < 0)
        fTotalUnits = static_cast<int64_t>(Utf16Length(fText));
    return fTotalUnits;
}

// Each raise form converts the byte cursor to units and passes it to syncReader before the
// exception is built from the document and reader.
void TVk_XmlParser::raise(const std::string& pMessage) { raiseAt(unitsAt(fPos), pMessage); }

void TVk_XmlParser::raiseAt(int64_t pUnits, const std::string& pMessage) {
    syncReader(pUnits);
    throw EVk_XmlParseError(&fDocument, &fReader, pMessage);
}

void TVk_XmlParser::raiseFmt(const std::string& pMessage, std::initializer_list<std::string> pArgs) {
    syncReader(unitsAt(fPos));
    throw EVk_XmlParseError::CreateFmt(&fDocument, &fReader, pMessage, pArgs);
}

// ---- scanning helpers ----
//
// The helpers scan ahead in blocks of token_buffer_size characters, as a ReadBlock loop into a
// zero-filled array would, and then place the cursor. Where a helper raises, or runs off the end of
// the text, the cursor stands where such block reads leave it; error positions depend on that.

bool TVk_XmlParser::isEndMarkAt(int64_t pIndex) const {
    // U+FFFF reads like the end of the data.
    return byteAt(pIndex) == 0xEF && byteAt(pIndex + 1) == 0xBF && byteAt(pIndex + 2) == 0xBF;
}

// Goes back over the last readChar only. For a four-byte character read in two steps, that is just
// the second step.
void TVk_XmlParser::unreadChar() { fPos = fCharStart; }

void TVk_XmlParser::skipBlanks() {
    // Blanks are single bytes, so taking them here is what taking them one by one would do.
    const auto* text = reinterpret_cast<const uint8_t*>(fText.data());
    while (fPos < size() && (kCharClass[text[fPos]] & kBlank) != 0)
        ++fPos;
}

// Non-ASCII characters come back as their lead byte, not their code point. Callers compare only
// with ASCII and the class table, and every test fails for values from 128 up.
char16_t TVk_XmlParser::readChar() {
    fCharStart = fPos;
    if (fText.empty())
        return kEndOfData; // an empty text never moves the cursor
    // Each read past the end moves the cursor one further, which unitsAt counts as one unit per
    // step.
    if (fPos >= size()) {
        ++fPos;
        return kEndOfData;
    }
    const uint8_t c = static_cast<uint8_t>(fText[static_cast<size_t>(fPos)]);
    if (c < 0x80) {
        ++fPos;
        return c;
    }
    if (c == 0xEF && isEndMarkAt(fPos)) {
        fPos += 3;
        return kEndOfData;
    }
    // A character is taken whole, but one beyond 16 bits in two steps, as its two UTF-16 code units
    // would be: its lead byte first (c >= 0xF0), then the rest (c, a continuation byte).
    ++fPos;
    // Two- and three-byte characters are taken whole. A four-byte lead is taken alone, and the
    // next call sees a continuation byte below 0xF0 and takes the rest.
    if (c < 0xF0)
        while (fPos < size() && IsContinuationByte(static_cast<uint8_t>(fText[static_cast<size_t>(fPos)])))
            ++fPos;
    return c;
}

// Example with a block of 4: start at unit 10 and index at unit 13 gives 10 + (3/4 + 1) * 4 = 14;
// index at unit 14 gives 18. The result is clamped to the text length and never falls below the
// start.
int64_t TVk_XmlParser::unitsAfterBlocksReaching(int64_t pStart, int64_t pIndex) {
    const int64_t block = std::max<int32_t>(1, fDocument.token_buffer_size());
    const int64_t start = unitsAt(pStart);
    const int64_t target = start + ((unitsAt(pIndex) - start) / block + 1) * block;
    return std::max(start, std::min(target, totalUnits()));
}

// Example with a block of 4: start at unit 10 and 17 units in total leaves 7, rounded up to 8, so
// units is 18 and the cursor ends one byte past the end. A start already past the end leaves the
// cursor where it was.
void TVk_XmlParser::placeBehindText(int64_t pStart) {
    const int64_t block = std::max<int32_t>(1, fDocument.token_buffer_size());
    const int64_t start = unitsAt(pStart);
    const int64_t remaining = std::max<int64_t>(0, totalUnits() - start);
    // The scanned length is the remaining text rounded up to whole blocks; with nothing left it is 0.
    const int64_t units = start + (remaining + block - 1) / block * block;
    fPos = size() + (units - totalUnits());
}

// Leading blanks are skipped. A zero byte there gives an empty token with the cursor behind the
// blanks, and any other non-token byte raises.
std::string_view TVk_XmlParser::readToken() {
    const int64_t start = fPos;
    int64_t i = start;
    while (IsBlank(byteAt(i)))
        ++i;
    const uint8_t first = byteAt(i);
    if (first == 0) {
        fPos = std::max(i, start);
        return {};
    }
    if (!IsTokenChar(first))
        raiseAt(unitsAfterBlocksReaching(start, i), "invalid character for token");
    int64_t end = i + 1;
    while (IsTokenChar(byteAt(end)))
        ++end;
    fPos = end;
    return fText.substr(static_cast<size_t>(i), static_cast<size_t>(end - i));
}

// "a:b" gives prefix a and name b; "a:" gives prefix a and an empty name, which callers report as
// an incomplete declaration. Only the first colon splits.
void TVk_XmlParser::readPrefixedName(std::string_view& pPrefix, std::string_view& pName) {
    pPrefix = {};
    pName = readToken();
    if (current() == ':') {
        pPrefix = pName;
        ++fPos;
        pName = readToken();
    }
}

// The cursor stops at the start of the terminator, not past it; callers then read the terminator
// character by character. When it is missing, the result is empty and the cursor goes behind the
// text.
std::string_view TVk_XmlParser::readUntilText(std::string_view pTerminator) {
    return takeUntil(atEnd() ? std::string_view::npos : fText.find(pTerminator, static_cast<size_t>(fPos)));
}

std::string_view TVk_XmlParser::readUntilStop(std::string_view pStops) {
    return takeUntil(atEnd() ? std::string_view::npos : fText.find_first_of(pStops, static_cast<size_t>(fPos)));
}

std::string_view TVk_XmlParser::takeUntil(size_t pFound) {
    const int64_t start = fPos;
    if (pFound == std::string_view::npos) {
        placeBehindText(start);
        return {};
    }
    fPos = static_cast<int64_t>(pFound);
    return fText.substr(static_cast<size_t>(start), pFound - static_cast<size_t>(start));
}

// The stop character is not consumed. The start is clamped to the text, so a cursor already past
// the end yields an empty run and stays where it is.
std::string_view TVk_XmlParser::readTextContent() {
    // Text runs to "<", ">", character 0 or U+FFFF, or to the end of the data.
    const int64_t start = std::min(fPos, size());
    const auto* text = reinterpret_cast<const uint8_t*>(fText.data());
    int64_t i = start;
    for (const int64_t n = size(); i < n; ++i) {
        const uint8_t c = text[i];
        if (c == '<' || c == '>' || c == 0 || (c == 0xEF && isEndMarkAt(i)))
            break;
    }
    fPos = std::max(fPos, i);
    return fText.substr(static_cast<size_t>(start), static_cast<size_t>(i - start));
}

// Either quote kind opens the value, and only the same kind closes it, so 'a"b' keeps the double
// quote. An unclosed value is empty and leaves the cursor behind the text.
std::string_view TVk_XmlParser::readQuotedValue() {
    const int64_t start = fPos;
    int64_t i = start;
    while (IsBlank(byteAt(i)))
        ++i;
    const uint8_t quote = byteAt(i);
    if (quote == 0) {
        fPos = std::max(i, start);
        return {};
    }
    if (!IsQuote(quote))
        raiseAt(unitsAfterBlocksReaching(start, i), "invalid character");
    const size_t closing = fText.find(static_cast<char>(quote), static_cast<size_t>(i + 1));
    if (closing == std::string_view::npos) {
        placeBehindText(start);
        return {};
    }
    fPos = static_cast<int64_t>(closing) + 1;
    return fText.substr(static_cast<size_t>(i + 1), closing - static_cast<size_t>(i + 1));
}

// ---- nodes ----

TVk_XmlNode* TVk_XmlParser::createNode(TVk_XmlNode* pCurrent, std::string_view pNamespace, std::string_view pName,
                                       TVk_XmlNodeKind pKind, bool& pSupplied) {
    // The hook is asked first. pSupplied tells the later steps that this node was not made here,
    // so its value is stored as a copy.
    TVk_XmlNode* node = nodeFromHook(pCurrent, pNamespace, pName, pKind);
    pSupplied = node != nullptr;
    if (node)
        return node;
    // Made with empty names and then pointed at the source texts. With an element as pCurrent, the
    // constructor makes it that element's last child.
    auto* element = new (fDocument.nodeArena()) TVk_XmlElement(&fDocument, pCurrent, {}, {});
    element->referTexts(pNamespace, pName, fTextGoes);
    element->setKind(pKind);
    return element;
}

TVk_XmlNode* TVk_XmlParser::nodeFromHook(TVk_XmlNode* pCurrent, std::string_view pNamespace, std::string_view pName,
                                         TVk_XmlNodeKind pKind) {
    TVk_XmlNode* node = nullptr;
    // The reader is synced first so the hook sees the current position; a hook that leaves node
    // null gets the default node.
    if (fDocument.onCreateNode()) {
        syncReader(unitsAt(fPos));
        fDocument.onCreateNode()(&fDocument, &fReader, pCurrent, std::string(pNamespace), std::string(pName), pKind,
                                 node);
    }
    return node;
}

void TVk_XmlParser::setNodeValue(TVk_XmlNode* pNode, bool pSupplied, std::string_view pValue) {
    if (pSupplied)
        pNode->setRawValue(pValue);
    else
        pNode->referRawValue(pValue, fTextGoes);
}

// Only in a parse whose text goes: a supplied node and everything under it have their lent texts
// copied into the arena at once.
void TVk_XmlParser::keepSuppliedTexts(TVk_XmlNode* pNode, bool pSupplied) {
    if (pSupplied && fTextGoes)
        pNode->keepLentTexts(fDocument.nodeArena());
}

// Clearing fLastData first keeps a later CDATA section from appending to a destroyed node.
void TVk_XmlParser::discardNode(TVk_XmlNode* pCurrent, TVk_XmlNode* pNode, bool pSupplied) {
    if (fLastData == pNode)
        fLastData = nullptr;
    // A node found in its parent's child list is removed through the parent. Otherwise only a
    // default node without an element parent is deleted here.
    auto* parent = AsXmlElement(pCurrent);
    auto* element = AsXmlElement(pNode);
    if (parent && element && parent->nodes() &&
        std::find(parent->nodes()->begin(), parent->nodes()->end(), element) != parent->nodes()->end()) {
        parent->remove(element);
        return;
    }
    // A default node made outside any element is not part of the tree.
    if (!pSupplied && !parent)
        delete pNode;
}

// ---- procedures ----

bool TVk_XmlParser::parseContent(TVk_XmlNode* pNode, bool pLends) {
    // The result is always false. The loop ends at the end of the data, at character 0, or when
    // parseNode reports that pNode was closed by its end tag or that a header was read.
    for (;;) {
        skipBlanks();
        const char16_t c = readChar();
        if (c == 0 || c == kEndOfData)
            return false;
        if (IsBlank(c))
            continue;
        if (c == u'<') {
            if (parseNode(pNode))
                return false;
            continue;
        }
        if (c == u'>')
            raise("invalid character \">\" found");
        if (!pNode)
            raise("node values only allowed for element nodes");
        if (pNode->closed())
            raise("invalid character found");
        if (!AsXmlElement(pNode))
            raise("node values only allowed for element nodes");
        unreadChar();
        // Runs of text around child elements collect in one raw value: "<a>x<b/>y</a>" gives a the
        // value "xy".
        const std::string_view text = TrimControls(readTextContent());
        // Text that has no reference and does not start inside a character may be taken as a view
        // of the source, but only while the value is still empty and pLends is set; any later run
        // is appended as a copy.
        const bool plain = text.find('&') == std::string_view::npos &&
                           (text.empty() || !IsContinuationByte(static_cast<uint8_t>(text[0])));
        if (!plain)
            pNode->appendRawValue(DecodeXmlEntities(WholeCharacters(text)));
        else if (pLends && pNode->getRawValue().empty())
            pNode->referRawValue(text, fTextGoes);
        else
            pNode->appendRawValue(text);
    }
}

bool TVk_XmlParser::parseNode(TVk_XmlNode* pCurrent) {
    // markupStart is the byte of the '<' just read, which is one byte wide; parseData uses it to
    // spot adjacent CDATA sections.
    ++fDocument.fNodeCount;
    const int64_t markupStart = fPos - 1;
    const char16_t c = readChar();
    if (c == 0 || c == kEndOfData)
        return false;
    // A true result means the caller's content is finished: an end tag closed it, or a header took
    // over the rest of the document.
    if (c == u'/')
        return parseEndTag(pCurrent);
    if (c == u'!') {
        const char16_t d = readChar();
        if (d == u'-')
            return parseComment(pCurrent);
        if (d == u'D' || d == u'd')
            return parseDocType(pCurrent);
        if (d == u'[')
            return parseData(pCurrent, markupStart);
        return false;
    }
    if (c == u'?')
        return parseHeader(pCurrent);
    unreadChar();
    return parseStartTag(pCurrent);
}

// The end tag must match both prefix and name. No blank is allowed between the name and '>', since
// readToken skips only leading blanks.
bool TVk_XmlParser::parseEndTag(TVk_XmlNode* pCurrent) {
    if (!AsXmlElement(pCurrent))
        raise("parent node is not a xml element");
    std::string_view prefix, name;
    readPrefixedName(prefix, name);
    if (!pCurrent->equals(prefix, name))
        raiseFmt("failed to close tag \"%s\" - closing tag \"%s\" found instead",
                 {std::string(pCurrent->name()), std::string(name)});
    if (readChar() != u'>')
        raiseFmt("invalid character in closing tag %s", {std::string(name)});
    pCurrent->setClosed(true);
    return true;
}

bool TVk_XmlParser::parseComment(TVk_XmlNode* pCurrent) {
    // "<!-" has been read; the second '-' must follow.
    if (readChar() != u'-')
        raise("\"<!--\" expected for valid comment, but \"<!-\" found");
    bool supplied = false;
    TVk_XmlNode* node = createNode(pCurrent, "", "COMMENT", vkComment, supplied);
    try {
        // When "-->" is missing, readUntilText leaves the cursor behind the text, so the next read
        // yields the end and raises.
        setNodeValue(node, supplied, readUntilText("-->"));
        if (readChar() != u'-')
            raise("invalid character found - \"-\" expected");
        if (readChar() != u'-')
            raise("invalid character found - \"-\" expected");
        if (readChar() != u'>')
            raise("invalid character found - \">\" expected");
        node->setClosed(true);
    } catch (...) {
        discardNode(pCurrent, node, supplied);
        throw;
    }
    // The node stays only as a child of an element parent or when the hook supplied it.
    if (!AsXmlElement(pCurrent) && !supplied)
        delete node;
    return false;
}

bool TVk_XmlParser::parseDocType(TVk_XmlNode* pCurrent) {
    // 'D' or 'd' is already read, so the token is the rest of the keyword. Uppercasing ASCII lets
    // "<!doctype" pass.
    std::string keyword = "D" + ToString(readToken());
    std::transform(keyword.begin(), keyword.end(), keyword.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    if (keyword != "DOCTYPE")
        raise("\"<!DOCTYPE\" expected for valid doctype-definition, but \"<!D?\" found");
    bool supplied = false;
    TVk_XmlNode* node = createNode(pCurrent, "", "DOCTYPE", vkDocType, supplied);
    try {
        // The doctype value runs to the first '>'.
        setNodeValue(node, supplied, readUntilStop(">"));
        if (readChar() != u'>')
            raise("invalid character found - \">\" expected");
        node->setClosed(true);
    } catch (...) {
        discardNode(pCurrent, node, supplied);
        throw;
    }
    if (!AsXmlElement(pCurrent) && !supplied)
        delete node;
    return false;
}

bool TVk_XmlParser::parseData(TVk_XmlNode* pCurrent, int64_t pMarkupStart) {
    if (readToken() != "CDATA")
        raise("invalid character - \"CDATA[\" expected behind \"<![\"");
    if (readChar() != u'[')
        raise("invalid character - \"[\" expected behind \"<![CDATA\"");

    auto* parent = AsXmlElement(pCurrent);
    // A section continues the previous one only if the previous ended exactly at this '<' and is
    // still the parent's last child. Example: "<![CDATA[a]]><![CDATA[b]]>" gives one node with the
    // value "ab".
    const bool continues = fLastData && parent && pMarkupStart == fLastDataEnd && parent->nodes() &&
                           parent->nodes()->count() > 0 &&
                           parent->nodes()->get(parent->nodes()->count() - 1) == fLastData;
    bool supplied = false;
    TVk_XmlNode* node = continues ? nullptr : createNode(pCurrent, "", "CDATA", vkData, supplied);
    try {
        const std::string_view value = readUntilText("]]>");
        if (readChar() != u']')
            raise("invalid character found - \"]\" expected");
        if (readChar() != u']')
            raise("invalid character found - \"]\" expected");
        if (readChar() != u'>')
            raise("invalid character found - \">\" expected");
        if (continues) {
            // Appending copies, so the continued node's value becomes its own copy instead of a
            // view.
            fLastData->appendRawValue(value);
        } else {
            setNodeValue(node, supplied, value);
            node->setClosed(true);
        }
    } catch (...) {
        if (node)
            discardNode(pCurrent, node, supplied);
        throw;
    }
    if (!continues) {
        if (!parent && !supplied) {
            delete node;
            node = nullptr;
        }
        // Only default nodes under an element can be continued. The end position is recorded even
        // when no node is kept.
        fLastData = parent && !supplied ? node : nullptr;
    }
    fLastDataEnd = fPos;
    return false;
}

bool TVk_XmlParser::parseHeader(TVk_XmlNode* pCurrent) {
    const std::string_view name = readToken();
    // The header name may not carry a prefix, and only "xml" or "xml-stylesheet" is accepted.
    if (current() == u':')
        raise("namespace declaration not allowed for xml core node");
    if (name != "xml" && name != "xml-stylesheet")
        raise("xml header expected");
    // A document has one root, so a second header raises.
    if (fDocument.root())
        raise("xml header already exist");
    const TVk_XmlNodeKind kind = name == "xml-stylesheet" ? vkStylesheet : vkDocument;
    TVk_XmlNode* root = nodeFromHook(pCurrent, "", name, kind);
    const bool supplied = root != nullptr;
    if (!root) {
        auto* element = new (fDocument.nodeArena()) TVk_XmlElement(&fDocument, nullptr, {}, {});
        element->referTexts({}, name, fTextGoes);
        element->setKind(kind);
        root = element;
    }
    // The root is set before its attributes are read. After "?>", parseContent reads the rest of
    // the document as the root's children.
    fDocument.setRoot(root);
    try {
        if (parseTagAttributes(root))
            parseContent(root, !supplied);
    } catch (...) {
        // fLastData may lie under the root being dropped, so it is cleared along with the root.
        fLastData = nullptr;
        fDocument.setRoot(nullptr);
        throw;
    }
    return true;
}

bool TVk_XmlParser::parseStartTag(TVk_XmlNode* pCurrent) {
    std::string_view prefix, name;
    readPrefixedName(prefix, name);
    if (name.empty()) {
        if (prefix.empty())
            raise("invalid char in tag name");
        raiseFmt("incomplete namespace declaration \"%s\" for tag name", {std::string(prefix)});
    }
    // The depth limit is checked before any node is made, so a failure leaves nothing to discard.
    if (fDepth >= TVk_XmlDocument::MaxNestingDepth)
        raise("maximum nesting depth exceeded");
    bool supplied = false;
    TVk_XmlNode* node = createNode(pCurrent, prefix, name, vkDefault, supplied);
    ++fDepth;
    try {
        if (parseTagAttributes(node))
            parseContent(node, !supplied);
        // The prefix is checked only after attributes and content, so a declaration on the tag
        // itself counts.
        if (!prefix.empty() && !node->defined(prefix))
            raiseFmt("namespace \"%s\" not defined for tag \"%s\"", {std::string(prefix), std::string(name)});
        // An element is closed only by "/>" or by its matching end tag.
        if (!node->closed())
            raiseFmt("tag \"%s\" not closed", {node->getQualifiedName()});
    } catch (...) {
        --fDepth;
        keepSuppliedTexts(node, supplied);
        discardNode(pCurrent, node, supplied);
        throw;
    }
    --fDepth;
    keepSuppliedTexts(node, supplied);
    TVk_XmlElement* parent = AsXmlElement(pCurrent);
    // An element outside the header is not part of the document.
    if (!parent && !supplied)
        discardNode(pCurrent, node, supplied);
    // A reader that takes the element over is done with it: it leaves the tree at once.
    if (parent && !supplied && fDocument.onElementRead() && fDocument.onElementRead()(AsXmlElement(node), fDepth)) {
        // The last CDATA section may lie inside the element being removed, so the pointer is
        // dropped before the removal.
        fLastData = nullptr;
        parent->remove(AsXmlElement(node));
    }
    return false;
}

bool TVk_XmlParser::parseTagAttributes(TVk_XmlNode* pNode) {
    // The tag ends at "/>" (closed, no content, false), at ">" (content follows, true), or at "?>"
    // for a header (true). Running off the end gives false, and the caller then raises "not
    // closed".
    for (skipBlanks(); !atEnd(); skipBlanks()) {
        const char16_t c = readChar();
        if (c == u'/') {
            pNode->setClosed(true);
            if (readChar() != u'>')
                raise("\">\" expected behind \"/\"");
            return false;
        }
        if (c == 0)
            raise("unexpected end of data (#0)");
        if (IsBlank(c))
            continue;
        if (c == u'>')
            return true;
        if (c == u'?') {
            if (pNode->kind() != vkDocument && pNode->kind() != vkStylesheet)
                raise("invalid charater \"?\" - only allowed for xml header tag");
            if (readChar() == u'>')
                return true;
            raise("invalid charater - \">\" expected behind \"?\"");
        }
        if (c == kEndOfData)
            raise("unexpected end of data (#$FFFF)");
        unreadChar();
        parseAttribute(pNode);
    }
    return false;
}

void TVk_XmlParser::parseAttribute(TVk_XmlNode* pNode) {
    std::string_view prefix, name;
    readPrefixedName(prefix, name);
    if (name.empty()) {
        if (prefix.empty())
            raise("missing attribute name - invalid character found");
        raiseFmt("incomplete namespace declaration \"%s\" for attribute name", {std::string(prefix)});
    }
    auto* element = AsXmlElement(pNode);
    // A declaration made with an element as parent registers itself in both the attribute and the
    // namespace tables. On failure it is taken out of both before it is deleted. A plain "xmlns"
    // has no prefix and goes the ordinary attribute way.
    if (prefix == "xmlns") {
        if (!element)
            raiseFmt("namespace declaration not allowed for node \"%s\"", {pNode->getQualifiedName()});
        auto* declaration = new (fDocument.nodeArena()) TVk_XmlNamespace(&fDocument, element, "", name);
        try {
            parseAttributeValue(declaration, true);
        } catch (...) {
            element->removeNamespace(declaration);
            element->removeAttribute(declaration);
            delete declaration;
            throw;
        }
        return;
    }
    // When the hook supplies the attribute node, the parser reads nothing more of it here.
    if (nodeFromHook(pNode, prefix, name, vkAttribute))
        return;
    // Made without a parent and registered once it has its names, which are views of the text.
    auto* attribute = new (fDocument.nodeArena()) TVk_XmlAttribute(&fDocument, nullptr, {}, {});
    attribute->referTexts(prefix, name, fTextGoes);
    attribute->setParent(pNode);
    if (element)
        element->addAttribute(attribute);
    // Without an element to register with, nobody else owns the attribute.
    std::unique_ptr<TVk_XmlAttribute> unregistered(element ? nullptr : attribute);
    try {
        parseAttributeValue(attribute, false);
        if (!prefix.empty() && !attribute->defined(prefix))
            raiseFmt("namespace \"%s\" not defined for attribute \"%s\"", {std::string(prefix), std::string(name)});
    } catch (...) {
        if (element) {
            element->removeAttribute(attribute);
            delete attribute;
        }
        throw;
    }
}

void TVk_XmlParser::parseAttributeValue(TVk_XmlAttribute* pAttribute, bool pIsNamespace) {
    while (!atEnd()) {
        const char16_t c = readChar();
        if (c == 0)
            raise("unexpected end of data (#0)");
        if (IsBlank(c))
            continue;
        // An attribute without "=" keeps an empty value; the '/' or '>' is put back for
        // parseTagAttributes.
        if (c == u'/' || c == u'>') {
            unreadChar();
            return;
        }
        if (c == u'=') {
            // The parser made the node: a value with nothing to decode can be a view of the text.
            const std::string_view value = readQuotedValue();
            // Values with no reference stay views of the source; the others are stored decoded as
            // copies.
            if (value.find('&') == std::string_view::npos)
                pAttribute->referRawValue(value, fTextGoes);
            else
                pAttribute->setRawValue(DecodeXmlEntities(value));
            return;
        }
        if (c == kEndOfData)
            raise("unexpected end of data (#$FFFF)");
        if (pIsNamespace)
            raiseFmt("invalid character while parsing namespace \"%s\"", {std::string(pAttribute->name())});
        raiseFmt("invalid character while parsing attribute \"%s\"", {pAttribute->getQualifiedName()});
    }
}

} // namespace tarvane
