/*
 * Loads XML text into a node tree and writes it back, converting value texts to and from TValue
 * with the document's en-US format settings. Every load ends in parseBytes: a stream is read
 * whole, a memory stream in place. The parser's nodes then point either into a copy of the text
 * held in the node arena or, when an element-read hook is set, into the caller's bytes, whose
 * texts are copied into the arena once the parse ends. Saving goes through the stream writer.
 * Parse and storing errors append the document's filename and a position to their messages.
 */
#include "xml/document.h"

#include "platform/file_utils.h"
#include "platform/number_text.h"
#include "xml/parser.h"
#include "xml/stream_reader.h"
#include "xml/writer.h"

namespace tarvane {

namespace {

// Replaces each %s with the next argument in order. A %s with no argument left is dropped, extra
// arguments are ignored, and any other % is copied as it is. With "bad %s at %s" and {"x"}, the
// result is "bad x at ".
std::string FormatMessage(const std::string& pMessage, std::initializer_list<std::string> pArgs) {
    std::string out;
    auto arg = pArgs.begin();
    for (size_t i = 0; i < pMessage.size(); ++i) {
        if (pMessage[i] == '%' && i + 1 < pMessage.size() && pMessage[i + 1] == 's') {
            if (arg != pArgs.end())
                out += *arg++;
            ++i;
        } else {
            out += pMessage[i];
        }
    }
    return out;
}

std::string ErrorSuffix(const TVk_XmlDocument* pDocument, int64_t pPosition) {
    const std::string filename = pDocument ? pDocument->filename() : std::string();
    // With filename a.xml and position 12, the suffix is [\"a.xml\" at 12]; without a document the
    // name is empty.
    return " [\"" + filename + "\" at " + std::to_string(pPosition) + "]";
}

bool EqualsIgnoringCase(std::string_view pText, std::string_view pWord) {
    if (pText.size() != pWord.size())
        return false;
    for (size_t i = 0; i < pText.size(); ++i) {
        // Only ASCII A-Z are folded (adding 32 gives the lower-case letter); every other byte must
        // match exactly.
        const char a = pText[i] >= 'A' && pText[i] <= 'Z' ? static_cast<char>(pText[i] + 32) : pText[i];
        const char b = pWord[i] >= 'A' && pWord[i] <= 'Z' ? static_cast<char>(pWord[i] + 32) : pWord[i];
        if (a != b)
            return false;
    }
    return true;
}

} // namespace

// ---- errors ----

EVk_XmlParseError::EVk_XmlParseError(const TVk_XmlDocument* pDocument, const TVk_StreamReader* pStream,
                                     const std::string& pMessage)
    : Exception(pMessage + ErrorSuffix(pDocument, pStream ? pStream->position() : 0)) {}

EVk_XmlParseError EVk_XmlParseError::CreateFmt(const TVk_XmlDocument* pDocument, const TVk_StreamReader* pStream,
                                               const std::string& pMessage, std::initializer_list<std::string> pArgs) {
    return EVk_XmlParseError(pDocument, pStream, FormatMessage(pMessage, pArgs));
}

EVk_XmlStoringError::EVk_XmlStoringError(const TVk_XmlDocument* pDocument, const TVk_StreamWriter* /*pStream*/,
                                         const std::string& pMessage)
    : Exception(pMessage + ErrorSuffix(pDocument, 0)) {}

EVk_XmlStoringError EVk_XmlStoringError::CreateFmt(const TVk_XmlDocument* pDocument, const TVk_StreamWriter* pStream,
                                                   const std::string& pMessage,
                                                   std::initializer_list<std::string> pArgs) {
    return EVk_XmlStoringError(pDocument, pStream, FormatMessage(pMessage, pArgs));
}

// ---- conversions ----

TValue XmlStringToValue(std::string_view pData, const TFormatSettings& pFormat) {
    if (pData.empty())
        return TValue();
    const char first = pData[0];
    // A text that starts like a number is tried as one: as a 32-bit integer when it has no dot,
    // otherwise as a float read with pFormat. Text that fails the conversion stays a string.
    if (first == '+' || first == '-' || first == '.' || (first >= '0' && first <= '9')) {
        if (pData.find('.') == std::string_view::npos) {
            int32_t number = 0;
            if (TryStrToInt(pData, number))
                return TValue(number);
        } else {
            double number = 0.0;
            if (TryStrToFloat(pData, number, pFormat))
                return TValue(number);
        }
        return TValue(std::string(pData));
    }
    // Only the whole words true and false become booleans, in any letter case; "t" or "yes" stay
    // strings.
    if (first == 'T' || first == 't' || first == 'F' || first == 'f') {
        if (EqualsIgnoringCase(pData, "true"))
            return TValue(true);
        if (EqualsIgnoringCase(pData, "false"))
            return TValue(false);
    }
    return TValue(std::string(pData));
}

std::string XmlValueToString(const TValue& pValue, const TFormatSettings& pFormat) {
    switch (pValue.Kind()) {
    // Date-times and floating kinds are formatted with pFormat; every other non-empty kind uses
    // TValue::ToString.
    case TValueKind::Empty: return {};
    case TValueKind::DateTime: return DateTimeToStr(TDateTime{pValue.AsExtended()}, pFormat);
    case TValueKind::Single:
    case TValueKind::Double: return FloatToStr(pValue.AsExtended(), pFormat);
    default: return pValue.ToString();
    }
}

// ---- document ----

TVk_XmlDocument::TVk_XmlDocument() : fFormat(TFormatSettings::Create("en-US")) {}

TVk_XmlDocument::~TVk_XmlDocument() {
    // The tree goes before the arena, since its nodes may refer to texts the arena holds.
    fRoot.reset();
    if (fArena)
        fArena->release();
}

TVk_XmlNodeArena& TVk_XmlDocument::nodeArena() {
    // The arena is made on first use and kept until the document is destroyed.
    if (!fArena)
        fArena = new TVk_XmlNodeArena();
    return *fArena;
}

TValue TVk_XmlDocument::StringToValue(std::string_view pData) const { return XmlStringToValue(pData, fFormat); }

std::string TVk_XmlDocument::ValueToString(const TValue& pValue) const { return XmlValueToString(pValue, fFormat); }

void TVk_XmlDocument::loadFromStream(TStream* pStream) {
    if (!pStream)
        throw EArgumentError("Stream");
    // Loading always parses from the start of the stream, whatever its position was.
    pStream->SetPosition(0);
    // The parser reads the whole text at once; the bytes of a memory stream are read where they are.
    if (const auto* memory = dynamic_cast<const TMemoryStream*>(pStream)) {
        parseBytes(pStream, memory->Bytes());
        return;
    }
    std::string bytes;
    const int64_t size = pStream->Size();
    if (size > 0)
        bytes.reserve(static_cast<size_t>(size));
    // Other streams are read in 64 KiB blocks until Read returns 0, after reserving Size() bytes
    // when that is positive.
    char block[65536];
    for (size_t count; (count = pStream->Read(block, sizeof block)) > 0;)
        bytes.append(block, count);
    parseBytes(pStream, bytes);
}

void TVk_XmlDocument::parseBytes(TStream* pStream, std::string_view pBytes) {
    // The reader is not read from: it carries the parse's position to errors and to the hook.
    TVk_StreamReader reader(pStream, true);
    const TVk_XmlSourceText text(pBytes);
    // The nodes refer to the text they were read from. A reader that consumes the document while it
    // is parsed keeps little of it: the few nodes that stay copy their texts when the parse ends.
    // Otherwise most of the text stays in the tree, and one copy of it is the cheapest way to keep it.
    const bool textGoes = static_cast<bool>(fOnElementRead);
    // With a hook, the parser gets the caller's bytes, which live only for this call; without one,
    // it gets the arena's copy, which lives as long as the document.
    TVk_XmlParser parser(*this, reader, textGoes ? text.text() : nodeArena().keepSource(text.text()), textGoes);
    if (!textGoes) {
        parser.parse();
        return;
    }
    // With a hook, texts are moved into the arena whether the parse succeeds or throws, so nodes
    // built before an error never point at bytes that are gone.
    try {
        parser.parse();
    } catch (...) {
        keepParsedTexts();
        throw;
    }
    keepParsedTexts();
}

void TVk_XmlDocument::keepParsedTexts() {
    // Nodes the parser made refer to its text, which goes when the parse returns: the tree keeps
    // their texts in the node memory first. A tree that cannot keep them is not left behind.
    if (!fRoot)
        return;
    try {
        fRoot->keepLentTexts(nodeArena());
    } catch (...) {
        fRoot.reset();
        throw;
    }
}

void TVk_XmlDocument::loadFromString(const std::string& pData) { loadFromBytes(pData); }

void TVk_XmlDocument::loadFromBytes(const std::string& pData) {
    TMemoryStream stream;
    // The empty memory stream only gives errors and the hook a position; the bytes are parsed
    // straight from pData, and fFilename is left as it was.
    parseBytes(&stream, pData);
}

void TVk_XmlDocument::loadFromFile(const std::string& pFilename) {
    TFileStream stream(pFilename, TFileStream::TMode::fmOpenRead);
    // fFilename is set before parsing, so errors from this parse name this file in their suffix.
    fFilename = pFilename;
    loadFromStream(&stream);
}

void TVk_XmlDocument::saveToStream(TStream* pStream, bool pBeautify) {
    if (!pStream || !fRoot)
        return;
    TVk_StreamWriter writer(pStream, pBeautify);
    fRoot->toStream(writer);
    writer.flush();
}

std::string TVk_XmlDocument::saveToString(bool pBeautify) { return saveToBytes(pBeautify); }

std::string TVk_XmlDocument::saveToBytes(bool pBeautify) {
    if (!fRoot)
        return {};
    // The writer is given no stream here; the text it built is taken whole with takeText.
    TVk_StreamWriter writer(nullptr, pBeautify);
    fRoot->toStream(writer);
    return writer.takeText();
}

void TVk_XmlDocument::saveToFile(const std::string& pFilename, bool pBeautify) {
    // fFilename is updated only in the second callback, so it keeps its old value when
    // WriteFileAtomically never calls that callback.
    WriteFileAtomically(
        pFilename, [&](TStream& pStream) { saveToStream(&pStream, pBeautify); },
        [&] { fFilename = pFilename; });
}

} // namespace tarvane
