#include "xml/writer.h"

#include "xml/document.h"
#include "xml/node.h"

namespace tarvane {

namespace {

bool IsTrimmedByReaders(char c) { return static_cast<unsigned char>(c) <= 32; }

void AppendCharacterReference(std::string& pOut, char c) {
    pOut += "&#";
    pOut += std::to_string(static_cast<unsigned char>(c));
    pOut += ';';
}

} // namespace

TVk_StreamWriter::TVk_StreamWriter(TStream* pStream, bool pBeautify) : fBeautified(pBeautify), fStream(pStream) {}

void TVk_StreamWriter::write(std::string_view pData, bool pIndent) {
    if (pIndent)
        fText += fIndent;
    fText.append(pData);
}

void TVk_StreamWriter::crlf() { fText += "\r\n"; }

void TVk_StreamWriter::indent() {
    if (fBeautified)
        fIndent += '\t';
}

void TVk_StreamWriter::outdent() {
    if (fBeautified && !fIndent.empty())
        fIndent.pop_back();
}

void TVk_StreamWriter::flush() {
    if (!fStream)
        return;
    fStream->SetPosition(0);
    fStream->Write(fText);
}

void TVk_StreamWriter::writeText(std::string_view pText) {
    size_t begin = 0;
    size_t end = pText.size();
    while (begin < end && IsTrimmedByReaders(pText[begin]))
        AppendCharacterReference(fText, pText[begin++]);
    size_t trailing = end;
    while (trailing > begin && IsTrimmedByReaders(pText[trailing - 1]))
        --trailing;
    for (size_t i = begin; i < trailing; ++i) {
        const char c = pText[i];
        switch (c) {
        case '&': fText += "&amp;"; break;
        case '<': fText += "&lt;"; break;
        case '>': fText += "&gt;"; break;
        case '\r': fText += "&#13;"; break; // readers turn a raw CR LF into LF
        default: fText += c;
        }
    }
    for (size_t i = trailing; i < end; ++i)
        AppendCharacterReference(fText, pText[i]);
}

void TVk_StreamWriter::writeAttributeValue(std::string_view pValue) {
    for (const char c : pValue) {
        switch (c) {
        case '&': fText += "&amp;"; break;
        case '<': fText += "&lt;"; break;
        case '>': fText += "&gt;"; break;
        case '"': fText += "&quot;"; break;
        case '\t':
        case '\n':
        case '\r': AppendCharacterReference(fText, c); break;
        default: fText += c;
        }
    }
}

void TVk_StreamWriter::writeData(std::string_view pData) {
    // "]]>" cannot stand inside a section: end the section after "]]" and start the next with ">".
    size_t start = 0;
    for (size_t found = pData.find("]]>"); found != std::string_view::npos; found = pData.find("]]>", start)) {
        fText.append(pData.substr(start, found + 2 - start));
        fText += "]]><![CDATA[";
        start = found + 2;
    }
    fText.append(pData.substr(start));
}

// ---- node serialisation ----

void TVk_XmlElement::toStream(TVk_StreamWriter& pStream) const {
    const bool beautified = pStream.beautified();
    switch (fKind) {
    case vkDefault: pStream.write("<", beautified); break;
    case vkDocument:
    case vkStylesheet: pStream.write("<?", beautified); break;
    case vkData: pStream.write("<![CDATA[", beautified); break;
    case vkComment: pStream.write("<!--", beautified); break;
    default: throw EVk_XmlStoringError(fDocument, &pStream, "invalid node kind");
    }

    if (fKind == vkDefault || fKind == vkDocument || fKind == vkStylesheet)
        pStream.write(getQualifiedName());

    if (fKind == vkDocument) {
        static const std::pair<const char*, const char*> header[] = {
            {"version", " version=\"1.0\""}, {"encoding", " encoding=\"UTF-8\""}, {"standalone", " standalone=\"yes\""}};
        for (const auto& [key, fallback] : header) {
            if (const TVk_XmlAttribute* node = attributes() ? attributes()->find(key) : nullptr)
                node->toStream(pStream);
            else
                pStream.write(fallback);
        }
    } else if (fKind == vkDefault || fKind == vkStylesheet) {
        if (attributes())
            for (const auto& entry : *attributes())
                entry.second->toStream(pStream);
    }

    switch (fKind) {
    case vkDefault:
        if (!fValue.empty() || (nodes() && nodes()->count() > 0)) {
            pStream.write(">");
            if (!fValue.empty())
                pStream.writeText(fValue);
            if (nodes()) {
                if (beautified) {
                    pStream.crlf();
                    pStream.indent();
                }
                for (const TVk_XmlElement* child : *nodes())
                    child->toStream(pStream);
                if (beautified)
                    pStream.outdent();
            }
            pStream.write("</", nodes() && beautified);
            pStream.write(getQualifiedName());
            pStream.write(">");
        } else {
            pStream.write(" />");
        }
        if (beautified)
            pStream.crlf();
        break;
    case vkDocument:
    case vkStylesheet:
        pStream.write("?>");
        if (beautified)
            pStream.crlf();
        if (nodes())
            for (const TVk_XmlElement* child : *nodes())
                child->toStream(pStream);
        break;
    case vkData:
        pStream.writeData(fValue);
        pStream.write("]]>");
        if (beautified)
            pStream.crlf();
        break;
    case vkComment:
        pStream.write(fValue);
        pStream.write("-->");
        if (beautified)
            pStream.crlf();
        break;
    default: break;
    }
}

void TVk_XmlAttribute::toStream(TVk_StreamWriter& pStream) const {
    pStream.write(" ");
    pStream.write(getQualifiedName());
    pStream.write("=\"");
    pStream.writeAttributeValue(fValue);
    pStream.write("\"");
}

void TVk_XmlNamespace::toStream(TVk_StreamWriter& pStream) const {
    // Declarations are written with their "xmlns:" part so that a saved tree still declares its prefixes.
    pStream.write(" xmlns:");
    pStream.write(fName);
    pStream.write("=\"");
    pStream.writeAttributeValue(fValue);
    pStream.write("\"");
}

} // namespace tarvane
