#pragma once
// TVk_StreamReader: reads a byte stream as UTF-16 text, block by block, keeping everything decoded in
// one buffer so that a cursor can move freely over it (look ahead, step back, jump).

#include "platform/encoding.h"
#include "platform/stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvane {

class TVk_StreamReader {
public:
    // UTF-8 with byte-order-mark detection, 4096-byte blocks.
    explicit TVk_StreamReader(TStream* Stream);
    TVk_StreamReader(TStream* Stream, bool DetectBOM);
    // BufferSize is raised to 128 when smaller. A missing stream or encoding raises EArgumentError.
    TVk_StreamReader(TStream* Stream, const TEncoding* Encoding, bool DetectBOM, int32_t BufferSize);
    // The same over a file opened read-only, which the reader owns.
    explicit TVk_StreamReader(const std::string& Filename);
    TVk_StreamReader(const std::string& Filename, bool DetectBOM);
    TVk_StreamReader(const std::string& Filename, const TEncoding* Encoding, bool DetectBOM, int32_t BufferSize);
    virtual ~TVk_StreamReader();
    TVk_StreamReader(const TVk_StreamReader&) = delete;
    TVk_StreamReader& operator=(const TVk_StreamReader&) = delete;

    // Releases the stream when owned and the buffered text; afterwards reads answer -1 or empty text.
    virtual void Close();
    void OwnStream() { FOwnsStream = true; }
    // Empties the buffered text and moves the cursor to 0; the stream's position is kept.
    void DiscardBufferedData();

    // True only for a stream that held no text at all (the buffer is never consumed).
    bool EndOfStream();
    // True when the cursor is at or beyond the end of the buffered text.
    bool eod() const { return FInternalIndex >= static_cast<int64_t>(FBufferedData.size()); }
    bool IsDataToBuffer(int64_t pCount, int64_t pOffset);

    // The character at the cursor, -1 when none. Reads nothing.
    virtual int Current() const;
    // The character after the cursor's, -1 when none; the cursor stays.
    virtual int Peek();
    // The character at the cursor, -1 at the end; the cursor advances in both cases.
    virtual int Read();
    // Copies up to Count characters from the cursor into Buffer at Index and advances the cursor by
    // that many; -1 for a closed reader or an empty stream.
    virtual int Read(std::u16string& Buffer, int Index, int Count);
    virtual int ReadBlock(std::u16string& Buffer, int Count);
    virtual int ReadBlock(std::u16string& Buffer, int Index, int Count);
    // The text up to the next LF, CR LF or lone CR; the cursor moves past the break.
    virtual std::u16string ReadLine();
    virtual std::u16string ReadToEnd();
    // Does nothing; set position to move the cursor.
    virtual void Rewind() {}
    // Moves the cursor back; raises "invalid internal index revert" when that would pass the start.
    virtual void revert(int64_t pCount);
    // Moves the cursor ahead (no limit), reading ahead as Read does.
    virtual void forward(int64_t pCount);

    int64_t position() const { return FInternalIndex; }
    void setPosition(int64_t pPosition) { FInternalIndex = pPosition; }
    const TEncoding* CurrentEncoding() const { return FEncoding; }
    TStream* BaseStream() const { return FStream; }

    // Decodes blocks until the character at pIndex is buffered or the stream is exhausted; answers
    // whether it is buffered. Lets the parser scan ahead without moving the cursor.
    bool EnsureBuffered(int64_t pIndex) {
        return pIndex < static_cast<int64_t>(FBufferedData.size()) || BufferUpTo(pIndex);
    }
    // Read, without a virtual call while the next character is already buffered: the parser's way
    // of taking one character.
    int ReadChar() {
        if (!FClosed && FInternalIndex >= 0 && FInternalIndex + 1 < static_cast<int64_t>(FBufferedData.size()))
            return FBufferedData[static_cast<size_t>(FInternalIndex++)];
        return Read();
    }
    const std::u16string& BufferedText() const { return FBufferedData; }

private:
    void Init(TStream* Stream, const TEncoding* Encoding, bool DetectBOM, int32_t BufferSize);
    void ReadNextBlock();
    bool BufferUpTo(int64_t pIndex);
    bool Closed() const { return FClosed; }

    int64_t FInternalIndex = 0;
    std::u16string FBufferedData;
    int32_t FBufferSize = 4096;
    bool FDetectBOM = true;
    const TEncoding* FEncoding = nullptr;
    bool FNoDataInStream = false;
    bool FOwnsStream = false;
    bool FSkipPreamble = false;
    TStream* FStream = nullptr;
    bool FClosed = false;
    std::unique_ptr<TStream> FOwnedFile; // the file opened by the file-name constructors
};

} // namespace tarvane
