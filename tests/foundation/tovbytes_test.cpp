/*
 * Checks the helpers that load, store and append 16-bit and 32-bit values against byte arrays
 * written out by hand. Loads and stores are tried at odd offsets as well, where a plain pointer
 * cast would be misaligned. Appending is tried on both a byte vector and a string, and the string
 * is loaded back to close the circle.
 */
#include "tovbytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Values are read and written least significant byte first, whatever the host's order,
// and at any offset.
TEST(TOVBytesTest, LoadsLittleEndianAtAnyOffset)
{
    const uint8_t bytes[] = {0xAA, 0x78, 0x56, 0x34, 0x12, 0xFE};
    EXPECT_EQ(TOVLoadU32(bytes + 1), 0x12345678u);
    EXPECT_EQ(TOVLoadU32(bytes + 2), 0xFE123456u);  // the top byte reaches bit 31
    EXPECT_EQ(TOVLoadU16(bytes + 1), 0x5678u);
    EXPECT_EQ(TOVLoadU16(bytes + 4), 0xFE12u);
}

TEST(TOVBytesTest, LoadsRunsOfUnitsAtAnyOffset)
{
    const uint8_t bytes[] = {0xAA, 0x41, 0x00, 0x34, 0x12, 0xFF, 0xFE};
    char16_t units[3] = {u'x', u'x', u'x'};
    // The pairs 41 00, 34 12 and FF FE become 0x0041, 0x1234 and 0xFEFF.
    TOVLoadU16s(units, bytes + 1, 3);
    EXPECT_EQ(std::u16string(units, 3), (std::u16string{u'A', 0x1234, 0xFEFF}));
    TOVLoadU16s(units, nullptr, 0);  // nothing to read, nothing written
    EXPECT_EQ(units[0], u'A');
}

TEST(TOVBytesTest, StoresAndAppendsLittleEndian)
{
    uint8_t out[7] = {};
    // out[0] must stay 0: the store may not touch the byte before its target.
    TOVStoreU32(out + 1, 0x89ABCDEFu);
    TOVStoreU16(out + 5, 0x0102);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 7), (std::vector<uint8_t>{0, 0xEF, 0xCD, 0xAB, 0x89, 0x02, 0x01}));

    std::vector<uint8_t> v{0x55};
    TOVAppendU32(v, 0xFFFFFFFEu);
    TOVAppendU16(v, 0x8001);
    EXPECT_EQ(v, (std::vector<uint8_t>{0x55, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x80}));

    std::string s;
    TOVAppendU32(s, 0x44434241u);
    EXPECT_EQ(s, "ABCD");
    EXPECT_EQ(TOVLoadU32(reinterpret_cast<const uint8_t*>(s.data())), 0x44434241u);
}
