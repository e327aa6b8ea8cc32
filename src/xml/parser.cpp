#include "xml/parser.h"

#include "platform/encoding.h"

#include <algorithm>

namespace tarvane {

namespace {

constexpr char16_t kEndOfData = 0xFFFF; // Read's -1 taken as a 16-bit character

bool IsBlank(char16_t c) { return c == 8 || c == 9 || c == 10 || c == 13 || c == 32; }

bool IsTokenChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.';
}

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

std::string ToUtf8(std::u16string_view pText) { return Utf16ToUtf8(pText); }

// The text in UTF-8 with its entity and character references decoded.
std::string DecodedUtf8(std::u16string_view pText);

// Removes every character with a code up to 32 from both ends.
std::u16string_view TrimControls(std::u16string_view pText) {
    size_t begin = 0;
    size_t end = pText.size();
    while (begin < end && pText[begin] <= 32)
        ++begin;
    while (end > begin && pText[end - 1] <= 32)
        --end;
    return pText.substr(begin, end - begin);
}

bool DecodeReference(std::u16string_view pBody, char32_t& pCode) {
    if (pBody == u"amp")
        pCode = U'&';
    else if (pBody == u"lt")
        pCode = U'<';
    else if (pBody == u"gt")
        pCode = U'>';
    else if (pBody == u"quot")
        pCode = U'"';
    else if (pBody == u"apos")
        pCode = U'\'';
    else if (pBody.size() >= 2 && pBody[0] == u'#') {
        const bool hex = pBody[1] == u'x' || pBody[1] == u'X';
        const std::u16string_view digits = pBody.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8)
            return false;
        char32_t code = 0;
        for (char16_t c : digits) {
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            if (digit < 0)
                return false;
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        pCode = code;
    } else {
        return false;
    }
    return true;
}

} // namespace

std::u16string DecodeXmlEntities(std::u16string_view pText) {
    if (pText.find(u'&') == std::u16string_view::npos)
        return std::u16string(pText);
    std::u16string out;
    out.reserve(pText.size());
    for (size_t i = 0; i < pText.size(); ++i) {
        const char16_t c = pText[i];
        if (c == u'&') {
            const size_t semicolon = pText.find(u';', i + 1);
            char32_t code = 0;
            if (semicolon != std::u16string_view::npos && semicolon - i <= 12 &&
                DecodeReference(pText.substr(i + 1, semicolon - i - 1), code)) {
                if (code >= 0x10000) {
                    code -= 0x10000;
                    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
                    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
                } else {
                    out.push_back(static_cast<char16_t>(code));
                }
                i = semicolon;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

namespace {

std::string DecodedUtf8(std::u16string_view pText) {
    if (pText.find(u'&') == std::u16string_view::npos)
        return ToUtf8(pText);
    return ToUtf8(DecodeXmlEntities(pText));
}

} // namespace

// ---- errors ----

void TVk_XmlParser::raise(const std::string& pMessage) { throw EVk_XmlParseError(&fDocument, &fReader, pMessage); }

void TVk_XmlParser::raiseFmt(const std::string& pMessage, std::initializer_list<std::string> pArgs) {
    throw EVk_XmlParseError::CreateFmt(&fDocument, &fReader, pMessage, pArgs);
}

// ---- scanning helpers ----
//
// The helpers scan ahead in blocks of token_buffer_size characters, as a ReadBlock loop into a
// zero-filled array would, and then place the cursor. Where a helper raises, or runs off the end of
// the data, the cursor stands where such block reads leave it; error positions depend on that.

char16_t TVk_XmlParser::charAt(int64_t pIndex) {
    if (pIndex < 0 || !fReader.EnsureBuffered(pIndex))
        return 0;
    return fReader.BufferedText()[static_cast<size_t>(pIndex)];
}

void TVk_XmlParser::placeCursor(int64_t pPosition) {
    fReader.setPosition(pPosition);
    // Block reads leave the buffer ahead of the cursor, so eod() stays false while text remains;
    // setting the position alone reads nothing and would leave the cursor at a block's end.
    fReader.EnsureBuffered(pPosition);
}

int64_t TVk_XmlParser::cursorAfterBlocksReaching(int64_t pStart, int64_t pIndex) {
    const int64_t block = std::max<int32_t>(1, fDocument.token_buffer_size());
    const int64_t target = pStart + ((pIndex - pStart) / block + 1) * block;
    fReader.EnsureBuffered(target - 1);
    const int64_t size = static_cast<int64_t>(fReader.BufferedText().size());
    return std::max(pStart, std::min(target, size));
}

int64_t TVk_XmlParser::cursorBehindData(int64_t pStart) {
    const int64_t block = std::max<int32_t>(1, fDocument.token_buffer_size());
    const int64_t size = static_cast<int64_t>(fReader.BufferedText().size());
    const int64_t remaining = std::max<int64_t>(0, size - pStart);
    // The scanned length is the remaining text rounded up to whole blocks; with nothing left it is 0.
    return pStart + (remaining + block - 1) / block * block;
}

std::u16string_view TVk_XmlParser::readToken() {
    const int64_t start = fReader.position();
    int64_t i = start;
    while (IsBlank(charAt(i)))
        ++i;
    const char16_t first = charAt(i);
    if (first == 0) {
        placeCursor(i);
        return {};
    }
    if (!IsTokenChar(first)) {
        placeCursor(cursorAfterBlocksReaching(start, i));
        raise("invalid character for token");
    }
    int64_t end = i + 1;
    while (IsTokenChar(charAt(end)))
        ++end;
    placeCursor(end);
    return std::u16string_view(fReader.BufferedText()).substr(static_cast<size_t>(i), static_cast<size_t>(end - i));
}

void TVk_XmlParser::readPrefixedName(std::string& pPrefix, std::string& pName) {
    pPrefix.clear();
    pName = ToUtf8(readToken());
    if (fReader.Current() == u':') {
        pPrefix = std::move(pName);
        fReader.forward(1);
        pName = ToUtf8(readToken());
    }
}

std::u16string_view TVk_XmlParser::readUntilText(std::u16string_view pTerminator) {
    const int64_t start = fReader.position();
    int64_t from = start;
    for (;;) {
        const std::u16string& text = fReader.BufferedText();
        const size_t found = from < static_cast<int64_t>(text.size()) ? text.find(pTerminator, static_cast<size_t>(from))
                                                                      : std::u16string::npos;
        if (found != std::u16string::npos) {
            placeCursor(static_cast<int64_t>(found));
            return std::u16string_view(text).substr(static_cast<size_t>(start), found - static_cast<size_t>(start));
        }
        const int64_t size = static_cast<int64_t>(text.size());
        if (!fReader.EnsureBuffered(size)) {
            placeCursor(cursorBehindData(start));
            return {};
        }
        // A terminator split across the old end of the buffer is found in the next search.
        from = std::max(start, size - static_cast<int64_t>(pTerminator.size()) + 1);
    }
}

std::u16string_view TVk_XmlParser::readUntilStop(std::u16string_view pStops) {
    const int64_t start = fReader.position();
    const bool defaultStops = pStops.empty();
    const std::u16string& text = fReader.BufferedText();
    for (int64_t i = start;; ++i) {
        if (i >= static_cast<int64_t>(text.size()) && !fReader.EnsureBuffered(i)) {
            if (!defaultStops) {
                placeCursor(cursorBehindData(start));
                return {};
            }
            placeCursor(i);
            break;
        }
        const char16_t c = text[static_cast<size_t>(i)];
        const bool stop = defaultStops ? (c == 0 || c == u'<' || c == u'>' || c == kEndOfData)
                                       : pStops.find(c) != std::u16string_view::npos;
        if (stop) {
            placeCursor(i);
            break;
        }
    }
    const int64_t end = std::max(start, fReader.position());
    return std::u16string_view(fReader.BufferedText()).substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

std::u16string_view TVk_XmlParser::readQuotedValue() {
    const int64_t start = fReader.position();
    int64_t i = start;
    while (IsBlank(charAt(i)))
        ++i;
    const char16_t quote = charAt(i);
    if (quote == 0) {
        placeCursor(i);
        return {};
    }
    if (!IsQuote(quote)) {
        placeCursor(cursorAfterBlocksReaching(start, i));
        raise("invalid character");
    }
    const std::u16string& text = fReader.BufferedText();
    for (int64_t k = i + 1; fReader.EnsureBuffered(k); ++k) {
        if (text[static_cast<size_t>(k)] == quote) {
            placeCursor(k + 1);
            return std::u16string_view(text).substr(static_cast<size_t>(i + 1), static_cast<size_t>(k - i - 1));
        }
    }
    placeCursor(cursorBehindData(start));
    return {};
}

// ---- nodes ----

TVk_XmlNode* TVk_XmlParser::createNode(TVk_XmlNode* pCurrent, const std::string& pNamespace,
                                       const std::string& pName, TVk_XmlNodeKind pKind, bool& pSupplied) {
    TVk_XmlNode* node = nullptr;
    if (fDocument.onCreateNode())
        fDocument.onCreateNode()(&fDocument, &fReader, pCurrent, pNamespace, pName, pKind, node);
    pSupplied = node != nullptr;
    if (node)
        return node;
    auto* element = new TVk_XmlElement(&fDocument, pCurrent, pNamespace, pName);
    element->setKind(pKind);
    return element;
}

void TVk_XmlParser::discardNode(TVk_XmlNode* pCurrent, TVk_XmlNode* pNode, bool pSupplied) {
    if (fLastData == pNode)
        fLastData = nullptr;
    auto* parent = dynamic_cast<TVk_XmlElement*>(pCurrent);
    auto* element = dynamic_cast<TVk_XmlElement*>(pNode);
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

bool TVk_XmlParser::parseContent(TVk_XmlNode* pNode) {
    for (;;) {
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
        if (!dynamic_cast<TVk_XmlElement*>(pNode))
            raise("node values only allowed for element nodes");
        fReader.revert(1);
        pNode->appendRawValue(DecodedUtf8(TrimControls(readUntilStop({}))));
    }
}

bool TVk_XmlParser::parseNode(TVk_XmlNode* pCurrent) {
    ++fDocument.fNodeCount;
    const int64_t markupStart = fReader.position() - 1;
    const char16_t c = readChar();
    if (c == 0 || c == kEndOfData)
        return false;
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
    fReader.revert(1);
    return parseStartTag(pCurrent);
}

bool TVk_XmlParser::parseEndTag(TVk_XmlNode* pCurrent) {
    if (!dynamic_cast<TVk_XmlElement*>(pCurrent))
        raise("parent node is not a xml element");
    std::string prefix, name;
    readPrefixedName(prefix, name);
    if (!pCurrent->equals(prefix, name))
        raiseFmt("failed to close tag \"%s\" - closing tag \"%s\" found instead", {pCurrent->name(), name});
    if (readChar() != u'>')
        raiseFmt("invalid character in closing tag %s", {name});
    pCurrent->setClosed(true);
    return true;
}

bool TVk_XmlParser::parseComment(TVk_XmlNode* pCurrent) {
    if (readChar() != u'-')
        raise("\"<!--\" expected for valid comment, but \"<!-\" found");
    bool supplied = false;
    TVk_XmlNode* node = createNode(pCurrent, "", "COMMENT", vkComment, supplied);
    try {
        node->setRawValue(ToUtf8(readUntilText(u"-->")));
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
    if (!dynamic_cast<TVk_XmlElement*>(pCurrent) && !supplied)
        delete node;
    return false;
}

bool TVk_XmlParser::parseDocType(TVk_XmlNode* pCurrent) {
    std::string keyword = "D" + ToUtf8(readToken());
    std::transform(keyword.begin(), keyword.end(), keyword.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    if (keyword != "DOCTYPE")
        raise("\"<!DOCTYPE\" expected for valid doctype-definition, but \"<!D?\" found");
    bool supplied = false;
    TVk_XmlNode* node = createNode(pCurrent, "", "DOCTYPE", vkDocType, supplied);
    try {
        node->setRawValue(ToUtf8(readUntilStop(u">")));
        if (readChar() != u'>')
            raise("invalid character found - \">\" expected");
        node->setClosed(true);
    } catch (...) {
        discardNode(pCurrent, node, supplied);
        throw;
    }
    if (!dynamic_cast<TVk_XmlElement*>(pCurrent) && !supplied)
        delete node;
    return false;
}

bool TVk_XmlParser::parseData(TVk_XmlNode* pCurrent, int64_t pMarkupStart) {
    if (readToken() != u"CDATA")
        raise("invalid character - \"CDATA[\" expected behind \"<![\"");
    if (readChar() != u'[')
        raise("invalid character - \"[\" expected behind \"<![CDATA\"");

    auto* parent = dynamic_cast<TVk_XmlElement*>(pCurrent);
    const bool continues = fLastData && parent && pMarkupStart == fLastDataEnd && parent->nodes() &&
                           parent->nodes()->count() > 0 &&
                           parent->nodes()->get(parent->nodes()->count() - 1) == fLastData;
    bool supplied = false;
    TVk_XmlNode* node = continues ? nullptr : createNode(pCurrent, "", "CDATA", vkData, supplied);
    try {
        const std::string value = ToUtf8(readUntilText(u"]]>"));
        if (readChar() != u']')
            raise("invalid character found - \"]\" expected");
        if (readChar() != u']')
            raise("invalid character found - \"]\" expected");
        if (readChar() != u'>')
            raise("invalid character found - \">\" expected");
        if (continues) {
            fLastData->appendRawValue(value);
        } else {
            node->setRawValue(value);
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
        fLastData = parent && !supplied ? node : nullptr;
    }
    fLastDataEnd = fReader.position();
    return false;
}

bool TVk_XmlParser::parseHeader(TVk_XmlNode* pCurrent) {
    const std::string name = ToUtf8(readToken());
    if (fReader.Current() == u':')
        raise("namespace declaration not allowed for xml core node");
    if (name != "xml" && name != "xml-stylesheet")
        raise("xml header expected");
    if (fDocument.root())
        raise("xml header already exist");
    const TVk_XmlNodeKind kind = name == "xml-stylesheet" ? vkStylesheet : vkDocument;
    TVk_XmlNode* root = nullptr;
    if (fDocument.onCreateNode())
        fDocument.onCreateNode()(&fDocument, &fReader, pCurrent, "", name, kind, root);
    if (!root) {
        auto* element = new TVk_XmlElement(&fDocument, nullptr, "", name);
        element->setKind(kind);
        root = element;
    }
    fDocument.setRoot(root);
    try {
        if (parseTagAttributes(root))
            parseContent(root);
    } catch (...) {
        fLastData = nullptr;
        fDocument.setRoot(nullptr);
        throw;
    }
    return true;
}

bool TVk_XmlParser::parseStartTag(TVk_XmlNode* pCurrent) {
    std::string prefix, name;
    readPrefixedName(prefix, name);
    if (name.empty()) {
        if (prefix.empty())
            raise("invalid char in tag name");
        raiseFmt("incomplete namespace declaration \"%s\" for tag name", {prefix});
    }
    if (fDepth >= TVk_XmlDocument::MaxNestingDepth)
        raise("maximum nesting depth exceeded");
    bool supplied = false;
    TVk_XmlNode* node = createNode(pCurrent, prefix, name, vkDefault, supplied);
    ++fDepth;
    try {
        if (parseTagAttributes(node))
            parseContent(node);
        if (!prefix.empty() && !node->defined(prefix))
            raiseFmt("namespace \"%s\" not defined for tag \"%s\"", {prefix, name});
        if (!node->closed())
            raiseFmt("tag \"%s\" not closed", {node->getQualifiedName()});
    } catch (...) {
        --fDepth;
        discardNode(pCurrent, node, supplied);
        throw;
    }
    --fDepth;
    // An element outside the header is not part of the document.
    if (!dynamic_cast<TVk_XmlElement*>(pCurrent) && !supplied)
        discardNode(pCurrent, node, supplied);
    return false;
}

bool TVk_XmlParser::parseTagAttributes(TVk_XmlNode* pNode) {
    while (!fReader.eod()) {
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
        fReader.revert(1);
        parseAttribute(pNode);
    }
    return false;
}

void TVk_XmlParser::parseAttribute(TVk_XmlNode* pNode) {
    std::string prefix, name;
    readPrefixedName(prefix, name);
    if (name.empty()) {
        if (prefix.empty())
            raise("missing attribute name - invalid character found");
        raiseFmt("incomplete namespace declaration \"%s\" for attribute name", {prefix});
    }
    auto* element = dynamic_cast<TVk_XmlElement*>(pNode);
    if (prefix == "xmlns") {
        if (!element)
            raiseFmt("namespace declaration not allowed for node \"%s\"", {pNode->getQualifiedName()});
        auto* declaration = new TVk_XmlNamespace(&fDocument, element, "", name);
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
    TVk_XmlNode* supplied = nullptr;
    if (fDocument.onCreateNode())
        fDocument.onCreateNode()(&fDocument, &fReader, pNode, prefix, name, vkAttribute, supplied);
    if (supplied)
        return;
    auto* attribute = new TVk_XmlAttribute(&fDocument, pNode, prefix, name);
    // Without an element to register with, nobody else owns the attribute.
    std::unique_ptr<TVk_XmlAttribute> unregistered(element ? nullptr : attribute);
    try {
        parseAttributeValue(attribute, false);
        if (!prefix.empty() && !attribute->defined(prefix))
            raiseFmt("namespace \"%s\" not defined for attribute \"%s\"", {prefix, name});
    } catch (...) {
        if (element) {
            element->removeAttribute(attribute);
            delete attribute;
        }
        throw;
    }
}

void TVk_XmlParser::parseAttributeValue(TVk_XmlAttribute* pAttribute, bool pIsNamespace) {
    while (!fReader.eod()) {
        const char16_t c = readChar();
        if (c == 0)
            raise("unexpected end of data (#0)");
        if (IsBlank(c))
            continue;
        if (c == u'/' || c == u'>') {
            fReader.revert(1);
            return;
        }
        if (c == u'=') {
            pAttribute->setRawValue(DecodedUtf8(readQuotedValue()));
            return;
        }
        if (c == kEndOfData)
            raise("unexpected end of data (#$FFFF)");
        if (pIsNamespace)
            raiseFmt("invalid character while parsing namespace \"%s\"", {pAttribute->name()});
        raiseFmt("invalid character while parsing attribute \"%s\"", {pAttribute->getQualifiedName()});
    }
}

} // namespace tarvane
