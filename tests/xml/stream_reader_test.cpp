/*
 * Tests TVk_StreamReader, which decodes a TStream, or a file it opens, into UTF-16 characters
 * block by block and keeps the decoded text so a cursor can move back and forth over it. The cases
 * cover byte order mark detection against a given encoding, characters and surrogate pairs cut by
 * block boundaries, line splitting, block reads, cursor moves with revert, setPosition and
 * forward, dropping buffered data, closing, and bad arguments. Most cases build a TMemoryStream
 * and a reader over it. Several pass a block size of 128 so that short inputs cross block
 * boundaries.
 */
#include "xml/stream_reader.h"

#include "platform/encoding.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h> // getpid
#include <vector>

namespace tarvane {
namespace {

// Every character the reader delivers with Read, up to the end.
std::u16string ReadAll(TVk_StreamReader& pReader) {
    // Loops until Read answers -1 and narrows each result to char16_t, so a four-byte UTF-8
    // character comes back as two surrogate units, which is the form Utf8ToUtf16 produces in the
    // comparisons.
    std::u16string out;
    for (int c = pReader.Read(); c != -1; c = pReader.Read())
        out.push_back(static_cast<char16_t>(c));
    return out;
}

TEST(TVk_StreamReader, EmptyStreamHasNoText) {
    TMemoryStream stream;
    TVk_StreamReader reader(&stream);
    EXPECT_TRUE(reader.EndOfStream());
    EXPECT_TRUE(reader.eod());
    EXPECT_EQ(reader.Read(), -1);
    // This differs from a read past the end of non-empty data, which still advances the cursor.
    EXPECT_EQ(reader.position(), 0) << "a read of an empty stream leaves the cursor at 0";
    EXPECT_EQ(reader.Peek(), -1);
    EXPECT_EQ(reader.Current(), -1);
    EXPECT_EQ(reader.ReadLine(), u"");
    EXPECT_EQ(reader.ReadToEnd(), u"");
    std::u16string buffer;
    // On an empty stream ReadBlock answers -1, while at the end of non-empty data it answers 0.
    EXPECT_EQ(reader.ReadBlock(buffer, 4), -1);
}

// Raw input bytes and the encoding kind that CurrentEncoding must report after detection.
struct TBomCase {
    const char* Name;
    std::string Bytes;
    TEncoding::TKind Kind;
};

TEST(TVk_StreamReader, DetectsTheByteOrderMark) {
    // Each case encodes "a" followed by U+00E9; the UTF-16 strings are built with an explicit
    // length of 6 because their zero bytes would otherwise end the literal.
    const std::vector<TBomCase> cases = {
        {"utf-8 mark", "\xEF\xBB\xBF" "a\xC3\xA9", TEncoding::TKind::UTF8},
        {"utf-16 little-endian mark", std::string("\xFF\xFE" "a\0\xE9\0", 6), TEncoding::TKind::UTF16LE},
        {"utf-16 big-endian mark", std::string("\xFE\xFF\0a\0\xE9", 6), TEncoding::TKind::UTF16BE},
        {"no mark", "a\xC3\xA9", TEncoding::TKind::UTF8},
    };
    for (const TBomCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream(c.Bytes);
        TVk_StreamReader reader(&stream);
        // Current decodes nothing by itself; in the Peek test it answers 'a' before any Read only
        // because Peek ran first.
        EXPECT_EQ(reader.Current(), -1) << "nothing is decoded before the first read";
        EXPECT_EQ(reader.Read(), u'a');
        // Positions count decoded characters, not bytes, so the value is 1 whether the mark took 2
        // or 3 bytes.
        EXPECT_EQ(reader.position(), 1) << "positions start after the mark";
        EXPECT_EQ(reader.Read(), 0x00E9);
        EXPECT_EQ(reader.Read(), -1);
        EXPECT_EQ(reader.CurrentEncoding()->Kind(), c.Kind);
    }
}

// With detection off, a preamble that matches the given encoding is still dropped: Unicode reads
// "a\0" as "a", so it is little-endian and the FF FE pair is skipped.
TEST(TVk_StreamReader, WithoutDetectionSkipsOnlyItsOwnPreamble) {
    TMemoryStream little(std::string("\xFF\xFE" "a\0", 4));
    TVk_StreamReader littleReader(&little, &TEncoding::Unicode(), false, 4096);
    EXPECT_EQ(littleReader.ReadToEnd(), u"a");

    TMemoryStream utf8("\xEF\xBB\xBF" "a");
    TVk_StreamReader ansiReader(&utf8, &TEncoding::ANSI(), false, 4096);
    // ANSI maps each byte to one character, so EF BB BF become U+00EF, U+00BB and U+00BF.
    EXPECT_EQ(ansiReader.ReadToEnd(), (std::u16string{0x00EF, 0x00BB, 0x00BF, u'a'}))
        << "the code page has no preamble, so a UTF-8 mark is text";
}

// Without a mark, detection keeps the passed ANSI encoding, so byte E9 decodes to U+00E9 rather
// than failing as UTF-8.
TEST(TVk_StreamReader, DetectionKeepsTheCodePageWithoutAMark) {
    TMemoryStream stream("a\xE9");
    TVk_StreamReader reader(&stream, &TEncoding::ANSI(), true, 4096);
    EXPECT_EQ(reader.ReadToEnd(), (std::u16string{u'a', 0x00E9}));
    EXPECT_EQ(reader.CurrentEncoding()->Kind(), TEncoding::TKind::ANSI);
}

struct TBoundaryCase {
    const char* Name;
    std::string Character; // UTF-8 bytes of one character
    // How many of the character's bytes fall before the boundary; the rest begin the next block.
    size_t BytesBeforeBoundary;
};

TEST(TVk_StreamReader, DecodesACharacterCutByTheBlockBoundaryWhole) {
    const std::vector<TBoundaryCase> cases = {
        {"two-byte, one before", "\xC3\xA9", 1},
        {"three-byte, one before", "\xE2\x82\xAC", 1},
        {"three-byte, two before", "\xE2\x82\xAC", 2},
        {"four-byte, one before", "\xF0\x9F\x98\x80", 1},
        {"four-byte, three before", "\xF0\x9F\x98\x80", 3},
    };
    for (const TBoundaryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // For "three-byte, two before" the prefix is 4094 bytes, so E2 82 end the first 4096-byte
        // block and AC begins the second.
        const std::string prefix(4096 - c.BytesBeforeBoundary, 'a');
        TMemoryStream stream(prefix + c.Character + "z");
        TVk_StreamReader reader(&stream);
        EXPECT_EQ(ReadAll(reader), Utf8ToUtf16(prefix + c.Character + "z"));
    }
}

TEST(TVk_StreamReader, DecodesLongMixedTextWithEveryBlockSize) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::u16string expected = Utf8ToUtf16(text);
    // Sizes 128 to 137 leave remainders 8, 9, 0 to 7 modulo 10, so the first boundary lands at
    // every offset of the repeat and cuts each multi-byte character at each of its inner bytes.
    for (int32_t size = 128; size < 138; ++size) {
        SCOPED_TRACE(size);
        TMemoryStream stream(text);
        TVk_StreamReader reader(&stream, &TEncoding::UTF8(), true, size);
        EXPECT_EQ(ReadAll(reader), expected);
    }
    // With the 2-byte mark, sizes 128 to 131 put the first boundary at data offsets 126 to 129,
    // which are offsets 6 to 9 of a repeat: before the pair, inside its high unit, between the
    // halves, and inside its low unit. Passing UTF8 checks that the FF FE mark overrides the given
    // encoding.
    const std::string utf16 = "\xFF\xFE" + TEncoding::Unicode().GetBytes(expected);
    for (int32_t size = 128; size < 132; ++size) {
        SCOPED_TRACE(size);
        TMemoryStream stream(utf16);
        TVk_StreamReader reader(&stream, &TEncoding::UTF8(), true, size);
        EXPECT_EQ(reader.ReadToEnd(), expected) << "a surrogate pair cut by a block boundary stays whole";
    }
}

// Each Read past the end answers -1 yet moves the cursor, so the position climbs to 3 and then 4.
TEST(TVk_StreamReader, ReadAtTheEndAnswersMinusOneAndStillAdvances) {
    TMemoryStream stream("ab");
    TVk_StreamReader reader(&stream);
    EXPECT_EQ(reader.Read(), u'a');
    EXPECT_EQ(reader.Read(), u'b');
    EXPECT_TRUE(reader.eod());
    EXPECT_EQ(reader.Read(), -1);
    EXPECT_EQ(reader.position(), 3);
    EXPECT_EQ(reader.Read(), -1);
    EXPECT_EQ(reader.position(), 4);
    // revert(2) from 4 gives 2. eod follows the cursor, while EndOfStream here stays false even
    // though the empty-stream case reported true.
    reader.revert(2);
    EXPECT_EQ(reader.position(), 2);
    EXPECT_TRUE(reader.eod());
    EXPECT_FALSE(reader.EndOfStream()) << "the buffer is never consumed";
    reader.revert(1);
    EXPECT_EQ(reader.Read(), u'b');
}

// A revert larger than the position throws and leaves the cursor unchanged; reverting exactly to 0
// is allowed.
TEST(TVk_StreamReader, RevertPastTheStartFailsAndKeepsTheCursor) {
    TMemoryStream stream("abc");
    TVk_StreamReader reader(&stream);
    reader.Read();
    reader.Read();
    try {
        reader.revert(3);
        ADD_FAILURE() << "revert past the start succeeded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "invalid internal index revert");
    }
    EXPECT_EQ(reader.position(), 2);
    reader.revert(2);
    EXPECT_EQ(reader.position(), 0);
}

// Read answers the character at the cursor and then advances. Current is the character at the
// cursor and Peek the one after it; neither moves the cursor.
TEST(TVk_StreamReader, PeekAnswersTheCharacterAfterTheCursorsAndCurrentTheCursorsOwn) {
    TMemoryStream stream("abc");
    TVk_StreamReader reader(&stream);
    EXPECT_EQ(reader.Peek(), u'b');
    EXPECT_EQ(reader.Current(), u'a');
    EXPECT_EQ(reader.position(), 0);
    reader.Read();
    EXPECT_EQ(reader.Current(), u'b');
    EXPECT_EQ(reader.Peek(), u'c');
    reader.Read();
    EXPECT_EQ(reader.Current(), u'c');
    EXPECT_EQ(reader.Peek(), -1);
}

TEST(TVk_StreamReader, PeekReadsAheadAcrossABlockBoundary) {
    TMemoryStream stream(std::string(128, 'a') + "b");
    TVk_StreamReader reader(&stream, &TEncoding::UTF8(), true, 128);
    // Position 127 is the last character of the first 128-byte block. Current loads nothing, so
    // Peek itself has to decode the second block to answer 'b'.
    reader.setPosition(127);
    reader.Current(); // reads nothing
    EXPECT_EQ(reader.Peek(), u'b');
}

struct TLineCase {
    const char* Name;
    std::string Text;
    std::vector<std::u16string> Lines;
};

// A trailing LF adds no final empty line ("a\nb\n" gives two lines), while LF LF and CR CR each
// yield an empty line between them.
TEST(TVk_StreamReader, ReadLineEndsAtLfCrLfOrALoneCr) {
    const std::string longLine(300, 'x');
    const std::vector<TLineCase> cases = {
        {"CR LF", "a\r\nb", {u"a", u"b"}},
        {"CR CR", "a\r\rb", {u"a", u"", u"b"}},
        {"LF", "a\nb\n", {u"a", u"b"}},
        {"LF LF", "a\n\nb", {u"a", u"", u"b"}},
        {"lone CR", "a\rb", {u"a", u"b"}},
        {"no break", "abc", {u"abc"}},
        {"line longer than a block", longLine + "\ny", {std::u16string(300, u'x'), u"y"}},
        {"CR LF split by the block boundary", std::string(127, 'x') + "\r\ny",
         {std::u16string(127, u'x'), u"y"}},
    };
    for (const TLineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream(c.Text);
        TVk_StreamReader reader(&stream, &TEncoding::UTF8(), true, 128);
        for (const std::u16string& line : c.Lines)
            EXPECT_EQ(reader.ReadLine(), line);
        EXPECT_TRUE(reader.eod());
        EXPECT_EQ(reader.ReadLine(), u"") << "at the end of the data the line is empty";
    }
}

TEST(TVk_StreamReader, ReadsBlocksAcrossTheBufferAndStopsAtTheEnd) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    TMemoryStream stream(text);
    TVk_StreamReader reader(&stream, &TEncoding::UTF8(), true, 128);
    std::u16string buffer(u"##");
    // The offset 2 makes ReadBlock write after the existing "##" and grow the string to 202.
    EXPECT_EQ(reader.ReadBlock(buffer, 2, 200), 200);
    EXPECT_EQ(buffer.size(), 202u);
    EXPECT_EQ(buffer.substr(0, 2), u"##");
    EXPECT_EQ(buffer.substr(2), Utf8ToUtf16(text.substr(0, 200)));
    EXPECT_EQ(reader.position(), 200);

    std::u16string rest;
    EXPECT_EQ(reader.ReadBlock(rest, 150), 100) << "the count shrinks to the characters left";
    // Only the first 100 characters are compared; the remaining 50 of the enlarged string are left
    // unchecked.
    EXPECT_EQ(rest.substr(0, 100), Utf8ToUtf16(text.substr(200)));
    EXPECT_EQ(rest.size(), 150u) << "the buffer is enlarged to the requested count";
    EXPECT_EQ(reader.ReadBlock(rest, 10), 0);
    EXPECT_EQ(reader.position(), 300);
}

TEST(TVk_StreamReader, RereadsEarlierTextAfterMovingTheCursorBack) {
    TMemoryStream stream(std::string(200, 'a') + "xyz");
    TVk_StreamReader reader(&stream, &TEncoding::UTF8(), true, 128);
    // forward(200) moves the cursor across the first block boundary without returning the skipped
    // characters.
    reader.forward(200);
    EXPECT_EQ(reader.Read(), u'x');
    EXPECT_EQ(reader.ReadToEnd(), u"yz");
    EXPECT_EQ(reader.position(), 203);
    reader.setPosition(201);
    EXPECT_EQ(reader.Read(), u'y');
    reader.setPosition(0);
    EXPECT_EQ(reader.Read(), u'a');
    // Once ReadToEnd has drained the stream, the later moves back are served from the text the
    // reader kept.
    EXPECT_EQ(stream.Position(), stream.Size()) << "nothing had to be decoded again";
}

TEST(TVk_StreamReader, DiscardBufferedDataDecodesOnFromTheStreamPosition) {
    TMemoryStream stream(std::string(128, 'a') + "bc");
    TVk_StreamReader reader(&stream, &TEncoding::UTF8(), true, 128);
    // This first Read decodes the whole first 128-byte block.
    EXPECT_EQ(reader.Read(), u'a');
    // Moving the stream to byte 129 skips 'b'. DiscardBufferedData then drops the decoded text and
    // resets the position to 0, so decoding resumes at 'c'.
    stream.SetPosition(129);
    reader.DiscardBufferedData();
    EXPECT_EQ(reader.position(), 0);
    EXPECT_EQ(reader.ReadToEnd(), u"c");
}

TEST(TVk_StreamReader, ClosedReaderAnswersNothing) {
    TMemoryStream stream("abc");
    TVk_StreamReader reader(&stream);
    reader.Read();
    // After Close, every read answers as at the end of data, and BaseStream gives nullptr.
    reader.Close();
    EXPECT_TRUE(reader.eod());
    EXPECT_EQ(reader.Read(), -1);
    EXPECT_EQ(reader.Peek(), -1);
    EXPECT_EQ(reader.ReadLine(), u"");
    EXPECT_EQ(reader.ReadToEnd(), u"");
    EXPECT_EQ(reader.BaseStream(), nullptr);
}

TEST(TVk_StreamReader, RefusesAMissingStreamOrEncoding) {
    try {
        TVk_StreamReader reader(static_cast<TStream*>(nullptr));
        ADD_FAILURE() << "no error for a missing stream";
    } catch (const EArgumentError& e) {
        // The error message names the missing argument.
        EXPECT_EQ(e.Message(), "Stream");
    }
    TMemoryStream stream;
    try {
        TVk_StreamReader reader(&stream, nullptr, true, 4096);
        ADD_FAILURE() << "no error for a missing encoding";
    } catch (const EArgumentError& e) {
        EXPECT_EQ(e.Message(), "Encoding");
    }
}

TEST(TVk_StreamReader, ReadsAFileItOpensItself) {
    const std::string name =
        (std::filesystem::temp_directory_path() / ("tarvane-reader-" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream(name, std::ios::binary) << "\xEF\xBB\xBF" "line 1\r\nline 2";
    {
        TVk_StreamReader reader(name);
        EXPECT_EQ(reader.ReadLine(), u"line 1");
        EXPECT_EQ(reader.ReadLine(), u"line 2");
    }
    std::remove(name.c_str());
    // Opening a file that no longer exists throws EFileError.
    EXPECT_THROW(TVk_StreamReader reader(name), EFileError);
}

} // namespace
} // namespace tarvane
