#pragma once
// TVk_StreamWriter: collects a document's XML text in memory and writes it to a stream at once.

#include "platform/stream.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace tarvane {

class TVk_StreamWriter {
public:
    // Which bytes an escaping pass writes as references.
    using TSpecials = std::array<bool, 256>;

    // pStream receives the text on flush and is not owned; pBeautify asks for one node per line,
    // one TAB per level and CR LF line ends.
    TVk_StreamWriter(TStream* pStream, bool pBeautify);

    bool beautified() const { return fBeautified; }
    // Appends the current indentation when pIndent is true, then pData.
    void write(std::string_view pData, bool pIndent = false) {
        if (pIndent)
            append(fIndent);
        append(pData);
    }
    // Appends CR LF.
    void crlf();
    // One TAB more (or less) of indentation, when beautified.
    void indent();
    void outdent();
    // Writes the whole text as UTF-8 at position 0 of the stream; the stream is not truncated.
    void flush();
    // Hands the text collected so far over to the caller and starts again empty.
    std::string takeText();

    // Appends element text escaped so that any XML reader, this library's included, reads it back
    // unchanged: "&", "<" and ">" as entities, and leading and trailing white space (which readers
    // trim) as character references.
    void writeText(std::string_view pText);
    // Appends an attribute value escaped for double quotes ("&", "<", ">", "\"" as entities; TAB, LF
    // and CR as character references, since readers normalise them to blanks).
    void writeAttributeValue(std::string_view pValue);
    // Appends a CDATA body, splitting any "]]>" across two sections so that it cannot end early.
    void writeData(std::string_view pData);

    // The text collected so far.
    std::string_view text() const { return {fText.data(), fSize}; }

private:
    // The text grows by small pieces, so appending is kept to a bounds check and a copy.
    void append(std::string_view pData) {
        if (pData.empty())
            return;
        if (pData.size() > fText.size() - fSize)
            grow(pData.size());
        std::memcpy(fText.data() + fSize, pData.data(), pData.size());
        fSize += pData.size();
    }
    void append(char c) { append(std::string_view(&c, 1)); }
    void grow(size_t pMore);

    // Appends pText with each character of pSpecial written as an entity or character reference.
    void appendEscaped(std::string_view pText, const TSpecials& pSpecial);

    // The text is fText's first fSize bytes; the rest of fText is room for more.
    std::string fText;
    size_t fSize = 0;
    bool fBeautified;
    std::string fIndent;
    TStream* fStream;
};

} // namespace tarvane
