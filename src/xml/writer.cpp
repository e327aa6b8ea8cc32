/*
 * Turns an XML node tree into text. The element, attribute and namespace toStream methods call one
 * another recursively and append to a TVk_StreamWriter, which keeps the text in a growable buffer
 * until flush hands it to the stream at position 0. Escaping depends on where the text goes:
 * writeText for element text, writeAttributeValue for attribute values and writeData for CDATA
 * bodies. Indentation is a string of TABs that indent lengthens and outdent shortens, and each
 * element calls them as a pair around its children.
 */
#include "xml/writer.h"

#include "xml/document.h"
#include "xml/node.h"

#include <algorithm>
#include <utility>

namespace tarvane {

namespace {

// Builds a 256-entry table with true at the byte of each listed character. Being constexpr, both
// tables below are made at compile time; for example "&<" sets entries 38 and 60.
constexpr TVk_StreamWriter::TSpecials SpecialsOf(std::string_view pCharacters) {
    TVk_StreamWriter::TSpecials result{};
    for (const char c : pCharacters)
        result[static_cast<unsigned char>(c)] = true;
    return result;
}

// The characters written as references in element text and in attribute values.
constexpr TVk_StreamWriter::TSpecials kTextSpecials = SpecialsOf("&<>\r");
// The double quote is special here because attribute values are written between double quotes; the
// apostrophe therefore needs no escaping.
constexpr TVk_StreamWriter::TSpecials kAttributeSpecials = SpecialsOf("&<>\"\t\n\r");

// The node's "prefix:name", or its name alone, as getQualifiedName gives it, without making a string.
void WriteQualifiedName(TVk_StreamWriter& pStream, std::string_view pNamespace, std::string_view pName) {
    // An empty namespace means no prefix, so neither it nor the colon is written.
    if (!pNamespace.empty()) {
        pStream.write(pNamespace);
        pStream.write(":");
    }
    pStream.write(pName);
}

// Covers the control bytes and the blank. The unsigned cast keeps the bytes of UTF-8 multi-byte
// sequences (128 and above) out of this range, where a signed char would make them negative.
bool IsTrimmedByReaders(char c) { return static_cast<unsigned char>(c) <= 32; }

// "&#" and the character's decimal code and ";".
std::string CharacterReference(char c) { return "&#" + std::to_string(static_cast<unsigned char>(c)) + ";"; }

} // namespace

// The buffer starts empty, so the first append calls grow.
TVk_StreamWriter::TVk_StreamWriter(TStream* pStream, bool pBeautify) : fBeautified(pBeautify), fStream(pStream) {}

void TVk_StreamWriter::grow(size_t pMore) {
    // Doubles the buffer, but makes it at least large enough for the new piece and at least 4096
    // bytes; e.g. size 4096, fSize 4000, pMore 200 gives max(8192, 4200, 4096) = 8192.
    fText.resize(std::max({fText.size() * 2, fSize + pMore, size_t{4096}}));
}

std::string TVk_StreamWriter::takeText() {
    // Cuts the buffer down to its used part so that the caller receives exactly the text; the
    // writer is then left empty and grows again on the next append.
    fText.resize(fSize);
    fSize = 0;
    return std::exchange(fText, {});
}

void TVk_StreamWriter::crlf() { append("\r\n"); }

void TVk_StreamWriter::indent() {
    if (fBeautified)
        fIndent += '\t';
}

void TVk_StreamWriter::outdent() {
    if (fBeautified && !fIndent.empty())
        fIndent.pop_back();
}

void TVk_StreamWriter::flush() {
    // Without a stream flush does nothing and the collected text stays.
    if (!fStream)
        return;
    // Into a memory stream the text is handed over whole rather than copied.
    if (auto* memory = dynamic_cast<TMemoryStream*>(fStream)) {
        // If the memory stream declines the hand-over, the text is put back and written the
        // ordinary way below; after a successful hand-over the writer is empty.
        std::string text = takeText();
        if (memory->TakeOverAtStart(text))
            return;
        fText = std::move(text);
        fSize = fText.size();
    }
    fStream->SetPosition(0);
    fStream->Write(fText.data(), fSize);
}

// Example: "  a<b\n" becomes "&#32;&#32;a&lt;b&#10;": the two leading blanks and the trailing LF
// become references, and the middle is escaped with the text table.
void TVk_StreamWriter::writeText(std::string_view pText) {
    size_t begin = 0;
    size_t end = pText.size();
    while (begin < end && IsTrimmedByReaders(pText[begin]))
        append(CharacterReference(pText[begin++]));
    size_t trailing = end;
    // The bound at begin stops this scan from reaching characters already written as leading
    // references, which happens when the text is all white space.
    while (trailing > begin && IsTrimmedByReaders(pText[trailing - 1]))
        --trailing;
    appendEscaped(pText.substr(begin, trailing - begin), kTextSpecials);
    for (size_t i = trailing; i < end; ++i)
        append(CharacterReference(pText[i]));
}

void TVk_StreamWriter::writeAttributeValue(std::string_view pValue) { appendEscaped(pValue, kAttributeSpecials); }

void TVk_StreamWriter::appendEscaped(std::string_view pText, const TSpecials& pSpecial) {
    // Runs of ordinary characters are appended whole.
    size_t done = 0;
    // done marks the first byte not yet appended; each special character first flushes the
    // ordinary run before it. Example: "a&b" appends "a", then "&amp;", then "b".
    for (size_t found = 0; found < pText.size(); ++found) {
        if (!pSpecial[static_cast<unsigned char>(pText[found])])
            continue;
        append(pText.substr(done, found - done));
        switch (const char c = pText[found]) {
        case '&': append("&amp;"); break;
        case '<': append("&lt;"); break;
        case '>': append("&gt;"); break;
        case '"': append("&quot;"); break;
        case '\r': append("&#13;"); break; // readers turn a raw CR LF into LF
        // In attribute values this writes TAB and LF as "&#9;" and "&#10;".
        default: append(CharacterReference(c)); break;
        }
        done = found + 1;
    }
    // Appends the tail after the last special character, or the whole text in one piece when there
    // is none.
    append(pText.substr(done));
}

void TVk_StreamWriter::writeData(std::string_view pData) {
    // "]]>" cannot stand inside a section: end the section after "]]" and start the next with ">".
    size_t start = 0;
    // Example: "x]]>y" appends "x]]", then "]]><![CDATA[", then ">y"; the caller's closing "]]>"
    // ends the second section.
    for (size_t found = pData.find("]]>"); found != std::string_view::npos; found = pData.find("]]>", start)) {
        append(pData.substr(start, found + 2 - start));
        append("]]><![CDATA[");
        start = found + 2;
    }
    append(pData.substr(start));
}

// ---- node serialisation ----

void TVk_XmlElement::toStream(TVk_StreamWriter& pStream) const {
    const bool beautified = pStream.beautified();
    switch (fKind) {
    case vkDefault: pStream.write("<", beautified); break;
    case vkDocument:
    case vkStylesheet: pStream.write("<?", beautified); break;
    case vkData:
        // A section written right behind another would be read as its continuation (that is how a
        // split "]]>" is joined again); a blank between them, which readers skip, keeps them apart.
        if (pStream.text().ends_with("]]>"))
            pStream.write(" ");
        pStream.write("<![CDATA[", beautified);
        break;
    case vkComment: pStream.write("<!--", beautified); break;
    // Any other kind throws before anything is written for this node.
    default: throw EVk_XmlStoringError(fDocument, &pStream, "invalid node kind");
    }

    // Only elements and processing instructions carry a name; CDATA sections and comments do not.
    if (fKind == vkDefault || fKind == vkDocument || fKind == vkStylesheet)
        WriteQualifiedName(pStream, fNamespace, fName);

    // The declaration writes exactly these three pseudo-attributes, in this fixed order. Each
    // comes from the node's attribute of that name or, when it is absent (or the node has no
    // attributes), from the default text; other attributes of the declaration are not written.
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
        // An element with neither text nor children is written self-closed as "<name />".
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
            // The closing tag is indented only when a child list exists, matching the line break
            // written after ">"; otherwise it follows the text on the same line.
            pStream.write("</", nodes() && beautified);
            WriteQualifiedName(pStream, fNamespace, fName);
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
        // The children of a declaration or stylesheet node follow "?>" at the same indentation,
        // since no indent is called here.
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
        // The comment text is written as it stands, without escaping.
        pStream.write(fValue);
        pStream.write("-->");
        if (beautified)
            pStream.crlf();
        break;
    default: break;
    }
}

void TVk_XmlAttribute::toStream(TVk_StreamWriter& pStream) const {
    // The leading blank separates the attribute from the element name or from the previous
    // attribute.
    pStream.write(" ");
    WriteQualifiedName(pStream, fNamespace, fName);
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
