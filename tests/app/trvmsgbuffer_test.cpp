#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "trvmsgbuffer.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Body(const TRVMsgBuffer& b) { return Bytes(b.GetBase(), b.GetBase() + b.GetLength()); }

std::u16string Text(const TOVString& s) { return std::u16string(s.GetBuffer()); }

// A buffer loaded with the given received bytes.
struct Received {
    TRVMsgBuffer buffer;
    explicit Received(const Bytes& body) { EXPECT_EQ(buffer.Load(body.data(), static_cast<int>(body.size())), 0); }
};

}  // namespace

TEST(TRVMsgBuffer, EncodesIntsAndStringsWithZeroPadding)
{
    struct Case {
        const char* name;
        int value;
        const char16_t* text;
        Bytes bytes;
    } cases[] = {
        {"int and three units", 5, u"abc",
         {5, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0}},
        {"empty string is its count alone", -1, u"", {0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}},
        {"one unit takes two padding bytes", 0x01020304, u"x", {4, 3, 2, 1, 1, 0, 0, 0, 'x', 0, 0, 0}},
        {"two units take none", 0, u"\u00e9\u20ac", {0, 0, 0, 0, 2, 0, 0, 0, 0xe9, 0, 0xac, 0x20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRVMsgBuffer b;
        // Fill the block with stale bytes first: padding must not carry them out.
        b.WriteBytes(std::vector<uint8_t>(64, 0xAA).data(), 64, 1);
        b.Reset();
        b.WriteInt(c.value);
        b.WriteString(TOVString(c.text));
        EXPECT_EQ(Body(b), c.bytes);
        EXPECT_EQ(b.GetOffset(), b.GetLength());
        EXPECT_FALSE(b.HasFailed());

        b.Rewind();
        EXPECT_EQ(b.ReadInt(), c.value);
        TOVString s;
        b.ReadString(s);
        EXPECT_EQ(Text(s), c.text);
        EXPECT_EQ(s.count, s.GetLength() + 1);  // an empty text read back keeps its terminator
        EXPECT_EQ(b.GetRemaining(), 0);
        EXPECT_FALSE(b.HasFailed());
    }
}

TEST(TRVMsgBuffer, UnsignedValuesUseTheSameFourBytes)
{
    TRVMsgBuffer b;
    b.WriteUInt(0xE0001001u);
    b.WriteInt(-2);
    EXPECT_EQ(Body(b), (Bytes{0x01, 0x10, 0x00, 0xE0, 0xfe, 0xff, 0xff, 0xff}));
    b.Rewind();
    EXPECT_EQ(b.ReadUInt(), 0xE0001001u);
    EXPECT_EQ(b.ReadUInt(), 0xFFFFFFFEu);
}

TEST(TRVMsgBuffer, WriteBytesPadsWithZeros)
{
    const uint8_t data[] = {1, 2, 3, 4, 5, 6};
    TRVMsgBuffer padded;
    padded.WriteBytes(data, 6, 1);
    EXPECT_EQ(Body(padded), (Bytes{1, 2, 3, 4, 5, 6, 0, 0}));
    TRVMsgBuffer exact;
    exact.WriteBytes(data, 6, 0);
    EXPECT_EQ(Body(exact), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST(TRVMsgBuffer, GrowsOnceFrom256To512KeepingBytesAndCursor)
{
    TRVMsgBuffer b;
    EXPECT_EQ(b.GetCapacity(), 256);
    std::vector<int> capacities;
    for (int i = 0; i < 75; ++i) {  // 300 bytes
        b.WriteInt(i * 7919);
        if (capacities.empty() || capacities.back() != b.GetCapacity()) capacities.push_back(b.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{256, 512}));
    EXPECT_EQ(b.GetLength(), 300);
    EXPECT_EQ(b.GetOffset(), 300);
    b.Rewind();
    for (int i = 0; i < 75; ++i) ASSERT_EQ(b.ReadInt(), i * 7919) << i;

    // The grown block stays for the next message.
    b.Reset();
    EXPECT_EQ(b.GetCapacity(), 512);
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_EQ(b.GetOffset(), 0);
    b.WriteInt(9);
    EXPECT_EQ(Body(b), (Bytes{9, 0, 0, 0}));
}

TEST(TRVMsgBuffer, ReserveKeepsTheCursorOffset)
{
    TRVMsgBuffer b;
    b.WriteInt(1);
    b.WriteInt(2);
    b.Rewind();
    EXPECT_EQ(b.ReadInt(), 1);
    EXPECT_EQ(b.Reserve(5000), 0);
    EXPECT_EQ(b.GetCapacity(), 8192);
    EXPECT_EQ(b.GetOffset(), 4);
    EXPECT_EQ(b.ReadInt(), 2);
}

TEST(TRVMsgBuffer, RefusesBodiesPastTheSizeLimit)
{
    TRVMsgBuffer b;
    b.WriteInt(7);
    EXPECT_EQ(b.Reserve(TRVMsgBuffer::MAX_CAPACITY + 1), -1);
    EXPECT_TRUE(b.HasFailed());
    EXPECT_EQ(b.GetCapacity(), 256);
    EXPECT_EQ(Body(b), (Bytes{7, 0, 0, 0}));

    // A write whose end would pass the limit (and int range) writes nothing.
    TRVMsgBuffer c;
    c.WriteInt(1);
    static const uint8_t one = 0;
    c.WriteBytes(&one, INT_MAX, 1);
    EXPECT_TRUE(c.HasFailed());
    EXPECT_EQ(c.GetLength(), 4);
    c.WriteInt(2);  // a body that lost a field takes no more
    EXPECT_EQ(c.GetLength(), 4);
    c.Reset();
    EXPECT_FALSE(c.HasFailed());
    c.WriteInt(3);
    EXPECT_EQ(Body(c), (Bytes{3, 0, 0, 0}));
}

TEST(TRVMsgBuffer, LoadCopiesOwnBytesAndPadsToFour)
{
    // The bytes past the body's end must not be copied: ASan sees a 5-byte block.
    uint8_t* body = new uint8_t[5]{1, 0, 0, 0, 0x2a};
    TRVMsgBuffer b;
    b.WriteBytes(std::vector<uint8_t>(16, 0xAA).data(), 16, 1);
    EXPECT_EQ(b.Load(body, 5), 0);
    delete[] body;
    // Stored with zero padding, but the body keeps its own length.
    EXPECT_EQ(Bytes(b.GetBase(), b.GetBase() + 8), (Bytes{1, 0, 0, 0, 0x2a, 0, 0, 0}));
    EXPECT_EQ(b.GetLength(), 5);
    EXPECT_EQ(b.GetOffset(), 0);
    EXPECT_EQ(b.ReadInt(), 1);
    EXPECT_FALSE(b.HasFailed());

    // A last string sent without its padding still reads whole.
    Received unpadded(Bytes{1, 0, 0, 0, 'a', 0});
    TOVString s;
    unpadded.buffer.ReadString(s);
    EXPECT_EQ(Text(s), u"a");
    EXPECT_FALSE(unpadded.buffer.HasFailed());

    TRVMsgBuffer empty;
    EXPECT_EQ(empty.Load(nullptr, 0), 0);
    EXPECT_EQ(empty.GetLength(), 0);
}

TEST(TRVMsgBuffer, BodyCutInsideItsLastWordDoesNotReadWhole)
{
    // An int and a string of three units, cut one to three bytes short of a whole
    // last word: the padding stored after the cut is no part of the body.
    const Bytes ints = {7, 0, 0, 0, 9, 0, 0, 0};
    const Bytes text = {3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0};
    for (int shortBy = 1; shortBy <= 3; ++shortBy) {
        SCOPED_TRACE(shortBy);
        Received r(Bytes(ints.begin(), ints.end() - shortBy));
        EXPECT_EQ(r.buffer.GetLength(), 8 - shortBy);
        EXPECT_EQ(r.buffer.ReadInt(), 7);
        EXPECT_EQ(r.buffer.ReadInt(), 0);
        EXPECT_TRUE(r.buffer.HasFailed());

        // Two bytes short is the missing padding alone: the string still reads.
        Received s(Bytes(text.begin(), text.end() - shortBy));
        TOVString out;
        s.buffer.ReadString(out);
        EXPECT_EQ(Text(out), shortBy <= 2 ? u"abc" : u"");
        EXPECT_EQ(s.buffer.HasFailed() != 0, shortBy > 2);
        EXPECT_EQ(s.buffer.GetRemaining(), 0);
    }
}

TEST(TRVMsgBuffer, ReceivedTextEndsAtItsFirstZeroUnit)
{
    struct Case {
        const char* name;
        Bytes body;  // a string, then the int 5
        const char16_t* text;
    } cases[] = {
        {"zero inside", {3, 0, 0, 0, 'a', 0, 0, 0, 'b', 0, 0, 0, 5, 0, 0, 0}, u"a"},
        {"zero first", {2, 0, 0, 0, 0, 0, 'b', 0, 5, 0, 0, 0}, u""},
        {"zero last", {2, 0, 0, 0, 'a', 0, 0, 0, 5, 0, 0, 0}, u"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Received r(c.body);
        TOVString s;
        r.buffer.ReadString(s);
        // No units hide after the end that every string operation sees.
        EXPECT_EQ(Text(s), c.text);
        EXPECT_EQ(s.GetLength(), static_cast<int>(Text(TOVString(c.text)).size()));
        EXPECT_EQ(r.buffer.ReadInt(), 5);  // the whole field was skipped by its count
        EXPECT_FALSE(r.buffer.HasFailed());
    }
}

TEST(TRVMsgBuffer, LoadRefusesANegativeLength)
{
    const uint8_t body[] = {1, 2, 3, 4};
    TRVMsgBuffer b;
    b.WriteInt(5);
    EXPECT_EQ(b.Load(body, -4), -1);
    EXPECT_TRUE(b.HasFailed());
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_EQ(b.ReadInt(), 0);
    EXPECT_EQ(b.Load(nullptr, 8), -1);
    // A good body after a refused one reads normally.
    EXPECT_EQ(b.Load(body, 4), 0);
    EXPECT_EQ(b.ReadInt(), 0x04030201);
    EXPECT_FALSE(b.HasFailed());
}

TEST(TRVMsgBuffer, MalformedBodiesFailAndStaySafe)
{
    struct Case {
        const char* name;
        Bytes body;
        int intsBefore;  // ints to read before the string
    } cases[] = {
        {"empty body", {}, 0},
        {"int cut short", {1, 2, 3}, 0},
        {"string count cut short", {1, 0, 0, 0, 2, 0}, 1},
        {"units past the end", {3, 0, 0, 0, 'a', 0, 'b', 0}, 0},
        {"negative count", {0xff, 0xff, 0xff, 0xff, 'a', 0, 0, 0}, 0},
        {"count -2^31", {0, 0, 0, 0x80, 0, 0, 0, 0}, 0},
        {"count whose size overflows 32 bits", {0xff, 0xff, 0xff, 0x7f, 'a', 0, 'b', 0}, 0},
        {"count 2^30, size 2^31", {0, 0, 0, 0x40, 'a', 0, 'b', 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Received r(c.body);
        TRVMsgBuffer& b = r.buffer;
        for (int i = 0; i < c.intsBefore; ++i) b.ReadInt();
        EXPECT_FALSE(b.HasFailed());
        TOVString s(u"stale");
        b.ReadString(s);
        EXPECT_EQ(Text(s), u"");
        EXPECT_EQ(s.count, 0);
        EXPECT_TRUE(b.HasFailed());
        EXPECT_LE(b.GetOffset(), b.GetLength());
        // Sticky: whatever remains is not read any more.
        EXPECT_EQ(b.ReadInt(), 0);
        EXPECT_EQ(b.ReadUInt(), 0u);
        b.ReadString(s);
        EXPECT_EQ(s.count, 0);
        uint8_t byte = 9;
        EXPECT_EQ(b.ReadBytes(&byte, 0), -1);
        EXPECT_EQ(byte, 9);
        EXPECT_TRUE(b.HasFailed());
    }
}

TEST(TRVMsgBuffer, ReadsStopAtTheLengthNotTheCapacity)
{
    TRVMsgBuffer b;
    b.WriteInt(1);
    b.WriteInt(2);
    b.Reset();
    b.WriteInt(3);  // the block still holds 2 after this body's end
    b.Rewind();
    EXPECT_EQ(b.ReadInt(), 3);
    EXPECT_EQ(b.ReadInt(), 0);
    EXPECT_TRUE(b.HasFailed());
}

TEST(TRVMsgBuffer, ReadBytesIsBounded)
{
    const uint8_t body[] = {1, 2, 3, 4, 5, 6, 7, 8};
    TRVMsgBuffer b;
    b.Load(body, 8);
    uint8_t out[8] = {};
    EXPECT_EQ(b.ReadBytes(out, 4), 0);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(b.ReadBytes(out, 5), -1);
    EXPECT_EQ(out[0], 1);  // nothing copied by the refused read
    EXPECT_TRUE(b.HasFailed());
    b.Rewind();
    EXPECT_EQ(b.ReadBytes(out, -1), -1);
}

TEST(TRVMsgBuffer, RewindAndWriteNeverExposesUnwrittenBytes)
{
    TRVMsgBuffer b;
    b.WriteInt(1);
    b.WriteInt(2);
    b.Rewind();
    b.WriteInt(9);  // overwrites the first int; the body stays two ints long
    EXPECT_EQ(Body(b), (Bytes{9, 0, 0, 0, 2, 0, 0, 0}));
    b.WriteInt(8);
    b.WriteInt(7);
    EXPECT_EQ(Body(b), (Bytes{9, 0, 0, 0, 8, 0, 0, 0, 7, 0, 0, 0}));
}
