/*
 * Turns a byte stream into UTF-16 text that callers read by code unit, line, block or to the end.
 * Init fixes the stream, encoding and block size; ReadNextBlock decodes one block at a time and
 * appends it to FBufferedData, settling the encoding from a byte-order mark on the first block.
 * FBufferedData grows and is never trimmed as it is read, so FInternalIndex counts units from the
 * text's start, and revert and forward can move it back and forth freely. Every reader first
 * checks FClosed, which Close sets, and Close is also what the destructor calls.
 */
#include "xml/stream_reader.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <vector>

namespace tarvane {

TVk_StreamReader::TVk_StreamReader(TStream* Stream) { Init(Stream, &TEncoding::UTF8(), true, 4096); }

TVk_StreamReader::TVk_StreamReader(TStream* Stream, bool DetectBOM) {
    Init(Stream, &TEncoding::UTF8(), DetectBOM, 4096);
}

TVk_StreamReader::TVk_StreamReader(TStream* Stream, const TEncoding* Encoding, bool DetectBOM, int32_t BufferSize) {
    Init(Stream, Encoding, DetectBOM, BufferSize);
}

TVk_StreamReader::TVk_StreamReader(const std::string& Filename)
    : TVk_StreamReader(Filename, &TEncoding::UTF8(), true, 4096) {}

TVk_StreamReader::TVk_StreamReader(const std::string& Filename, bool DetectBOM)
    : TVk_StreamReader(Filename, &TEncoding::UTF8(), DetectBOM, 4096) {}

// Opens the file for reading and takes ownership of it, so Close releases it; FOwnsStream is set
// after Init because Init does not touch it.
TVk_StreamReader::TVk_StreamReader(const std::string& Filename, const TEncoding* Encoding, bool DetectBOM,
                                   int32_t BufferSize) {
    FOwnedFile = std::make_unique<TFileStream>(Filename, TFileStream::TMode::fmOpenRead);
    Init(FOwnedFile.get(), Encoding, DetectBOM, BufferSize);
    FOwnsStream = true;
}

TVk_StreamReader::~TVk_StreamReader() { Close(); }

// Throws for a null stream or encoding; a block size below 128 is raised to 128.
void TVk_StreamReader::Init(TStream* Stream, const TEncoding* Encoding, bool DetectBOM, int32_t BufferSize) {
    if (!Stream)
        throw EArgumentError("Stream");
    if (!Encoding)
        throw EArgumentError("Encoding");
    FStream = Stream;
    FEncoding = Encoding;
    FDetectBOM = DetectBOM;
    // Without detection, the chosen encoding's own preamble is still skipped if the first block
    // begins with it.
    FSkipPreamble = !DetectBOM;
    FBufferSize = std::max(BufferSize, 128);
}

// An owned file is released through its unique_ptr, and any other owned stream is deleted. The
// buffer's memory is freed as well, and afterwards every read answers -1 or empty.
void TVk_StreamReader::Close() {
    if (FOwnsStream && FOwnedFile)
        FOwnedFile.reset();
    else if (FOwnsStream)
        delete FStream;
    FStream = nullptr;
    FOwnsStream = false;
    FBufferedData.clear();
    FBufferedData.shrink_to_fit();
    FInternalIndex = 0;
    FClosed = true;
}

// Clearing FNoDataInStream lets the next read decode again from wherever the stream now stands.
void TVk_StreamReader::DiscardBufferedData() {
    FInternalIndex = 0;
    FBufferedData.clear();
    FNoDataInStream = false;
}

void TVk_StreamReader::ReadNextBlock() {
    if (FClosed || !FStream)
        return;
    // Holds only on the first block, since clear keeps the capacity.
    if (FBufferedData.capacity() == 0) {
        // The decoded text never has more code units than the stream has bytes left: one allocation
        // instead of a doubling buffer that copies the text again and again.
        const int64_t left = FStream->Size() - FStream->Position();
        if (left > 0)
            FBufferedData.reserve(static_cast<size_t>(left));
    }
    // The 4 spare bytes leave room for completing a character cut by the block's end.
    std::vector<uint8_t> block(static_cast<size_t>(FBufferSize) + 4);
    size_t count = FStream->Read(block.data(), static_cast<size_t>(FBufferSize));
    // A short read is taken as the end of the stream.
    FNoDataInStream = count < static_cast<size_t>(FBufferSize);

    size_t start = 0;
    if (FDetectBOM) {
        const auto startsWith = [&](std::string_view mark) {
            return count >= mark.size() && std::equal(mark.begin(), mark.end(), block.begin(),
                                                       [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
        };
        if (startsWith(TEncoding::UTF8().Preamble())) {
            FEncoding = &TEncoding::UTF8();
            start = 3;
        } else if (startsWith(TEncoding::Unicode().Preamble())) {
            FEncoding = &TEncoding::Unicode();
            start = 2;
        } else if (startsWith(TEncoding::BigEndianUnicode().Preamble())) {
            FEncoding = &TEncoding::BigEndianUnicode();
            start = 2;
        } else if (FEncoding->Kind() != TEncoding::TKind::ANSI) {
            FEncoding = &TEncoding::UTF8();
        }
        FDetectBOM = false;
    } else if (FSkipPreamble) {
        const std::string_view preamble = FEncoding->Preamble();
        if (!preamble.empty() && count >= preamble.size() &&
            std::equal(preamble.begin(), preamble.end(), block.begin(),
                       [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }))
            start = preamble.size();
        FSkipPreamble = false;
    }

    // A character cut by the block's end is completed with a few more bytes from the stream.
    if (!FNoDataInStream) {
        int extra = 0;
        // Reads one byte at a time until the tail forms a whole character, but takes no more than
        // MaxCharByteCount bytes. With a 4096-byte block that ends on the first byte of a 3-byte
        // UTF-8 character, this loop reads 2 more bytes.
        while (extra < FEncoding->MaxCharByteCount() &&
               FEncoding->IncompleteTailLength(block.data() + start, count - start) > 0) {
            if (count == block.size())
                block.resize(block.size() + 4);
            if (FStream->Read(block.data() + count, 1) != 1)
                break;
            ++count;
            ++extra;
        }
    }
    if (count > start)
        FBufferedData += FEncoding->GetString(block.data() + start, count - start);
}

// Reads the first block if nothing is buffered yet, and reports the end only once the stream is
// exhausted and the buffer is empty.
bool TVk_StreamReader::EndOfStream() {
    if (FClosed)
        return true;
    if (!FNoDataInStream && FBufferedData.empty())
        ReadNextBlock();
    return FNoDataInStream && FBufferedData.empty();
}

// pOffset counts only when it is positive. The answer is true when the index plus the offset,
// together with pCount, reaches the end of the buffered text and the stream still reaches beyond
// that point.
bool TVk_StreamReader::IsDataToBuffer(int64_t pCount, int64_t pOffset) {
    const int64_t p = FInternalIndex + (pOffset > 0 ? pOffset : 0);
    // The stream size is asked only when the buffer is about to run out.
    return p + pCount >= static_cast<int64_t>(FBufferedData.size()) && FStream && p < FStream->Size();
}

// Answers whether pIndex lies in the buffered text, after reading blocks until it does or no more
// data can come.
bool TVk_StreamReader::BufferUpTo(int64_t pIndex) {
    while (pIndex >= static_cast<int64_t>(FBufferedData.size()) && !FNoDataInStream && !FClosed)
        ReadNextBlock();
    return pIndex < static_cast<int64_t>(FBufferedData.size());
}

int TVk_StreamReader::Current() const {
    if (FInternalIndex < 0 || eod())
        return -1;
    return FBufferedData[static_cast<size_t>(FInternalIndex)];
}

// Answers the unit one past FInternalIndex without moving it, and -1 when none is buffered there.
int TVk_StreamReader::Peek() {
    if (FClosed || EndOfStream())
        return -1;
    if (FBufferedData.empty() || IsDataToBuffer(1, 1))
        ReadNextBlock();
    const int64_t next = FInternalIndex + 1;
    if (next < 0 || next >= static_cast<int64_t>(FBufferedData.size()))
        return -1;
    return FBufferedData[static_cast<size_t>(next)];
}

// Answers the unit at FInternalIndex and then advances it, first reading another block when that
// unit is the last one buffered.
int TVk_StreamReader::Read() {
    if (FClosed || EndOfStream())
        return -1;
    if (FInternalIndex + 1 >= static_cast<int64_t>(FBufferedData.size()) && !FNoDataInStream &&
        IsDataToBuffer(1, 0))
        ReadNextBlock();
    const int result = Current();
    ++FInternalIndex;
    return result;
}

// Copies up to Count units into Buffer starting at Index, growing Buffer to fit them. It answers
// the number copied, which can be 0, or -1 when the reader is closed or at the end.
int TVk_StreamReader::Read(std::u16string& Buffer, int Index, int Count) {
    if (FClosed || EndOfStream())
        return -1;
    while (!FNoDataInStream && IsDataToBuffer(Count, 0))
        ReadNextBlock();
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(FBufferedData.size()) - FInternalIndex);
    const int n = static_cast<int>(std::min<int64_t>(Count, left));
    if (Buffer.size() < static_cast<size_t>(Index) + static_cast<size_t>(n))
        Buffer.resize(static_cast<size_t>(Index) + static_cast<size_t>(n));
    if (n > 0)
        std::copy_n(FBufferedData.begin() + FInternalIndex, n, Buffer.begin() + Index);
    FInternalIndex += n;
    return n;
}

int TVk_StreamReader::ReadBlock(std::u16string& Buffer, int Count) {
    if (Buffer.size() < static_cast<size_t>(Count))
        Buffer.resize(static_cast<size_t>(Count));
    return Read(Buffer, 0, Count);
}

int TVk_StreamReader::ReadBlock(std::u16string& Buffer, int Index, int Count) {
    if (Buffer.size() < static_cast<size_t>(Index) + static_cast<size_t>(Count))
        Buffer.resize(static_cast<size_t>(Index) + static_cast<size_t>(Count));
    return Read(Buffer, Index, Count);
}

// Answers the text up to the next CR, LF or CR LF and moves past the break. For "ab\r\ncd", the
// loop stops at the CR when i is 2 and answers "ab", and the LF at 3 moves the index to 4. When no
// break is found, the rest of the text is answered, and an empty string once nothing is left.
std::u16string TVk_StreamReader::ReadLine() {
    if (FClosed)
        return {};
    const int64_t start = FInternalIndex;
    for (int64_t i = start;; ++i) {
        if (!EnsureBuffered(i)) {
            FInternalIndex = std::max<int64_t>(i, start);
            return start < i ? FBufferedData.substr(static_cast<size_t>(start), static_cast<size_t>(i - start))
                             : std::u16string();
        }
        const char16_t c = FBufferedData[static_cast<size_t>(i)];
        if (c != u'\n' && c != u'\r')
            continue;
        std::u16string line = FBufferedData.substr(static_cast<size_t>(start), static_cast<size_t>(i - start));
        FInternalIndex = i + 1;
        if (c == u'\r' && EnsureBuffered(i + 1) && FBufferedData[static_cast<size_t>(i + 1)] == u'\n')
            FInternalIndex = i + 2;
        return line;
    }
}

std::u16string TVk_StreamReader::ReadToEnd() {
    if (FClosed || EndOfStream())
        return {};
    // Decodes every block left in the stream before cutting off the rest of the text.
    while (!FNoDataInStream)
        ReadNextBlock();
    const int64_t size = static_cast<int64_t>(FBufferedData.size());
    std::u16string rest =
        FInternalIndex < size ? FBufferedData.substr(static_cast<size_t>(std::max<int64_t>(0, FInternalIndex)))
                              : std::u16string();
    // The index never moves back here, even if it already stood beyond the text.
    FInternalIndex = std::max(FInternalIndex, size);
    return rest;
}

// Throws rather than let the index go below 0.
void TVk_StreamReader::revert(int64_t pCount) {
    if (FInternalIndex - pCount < 0)
        throw Exception("invalid internal index revert");
    FInternalIndex -= pCount;
}

// Advances with no bound check; afterwards it reads a block when the buffer is empty or nearly
// used up and the stream still has data.
void TVk_StreamReader::forward(int64_t pCount) {
    FInternalIndex += pCount;
    if (FBufferedData.empty() || IsDataToBuffer(1, 0))
        if (!FNoDataInStream)
            ReadNextBlock();
}

} // namespace tarvane
