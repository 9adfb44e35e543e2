/*
 * Feeds hand-written byte strings to PacketReader and compares what comes back. A test opens one
 * reader on a body and calls the reads in the order the bytes lie, because they all advance the
 * same position. A read of the wrong width would therefore spoil the ones after it. Running past
 * the end throws, while undecodable text bytes and non-finite floats are replaced and reading goes
 * on.
 */
#include "protocol/codec/packet_reader.h"

#include <gtest/gtest.h>

#include "protocol/hex.h"
#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

using Testing::Hex;

TEST(PacketReader, ReadsLittleEndianFieldsAndStopsAtTheEnd) {
    const std::vector<std::uint8_t> body = Hex("FE | FF FF | 78 56 34 12 | 01 00 00 00 00 00 00 80 | 00 00 80 3F");
    PacketReader reader(body);
    EXPECT_EQ(reader.ReadC(), 0xFE);
    // ReadH is signed, so FF FF gives -1, while ReadC above keeps FE as 254.
    EXPECT_EQ(reader.ReadH(), -1);
    EXPECT_EQ(reader.ReadD(), 0x12345678);
    EXPECT_EQ(reader.ReadQ(), std::numeric_limits<std::int64_t>::min() + 1);
    EXPECT_EQ(reader.GetFloat(), 1.0f);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_THROW(reader.ReadC(), PacketReadError);
}

TEST(PacketReader, HalfFloatsAreFiftiethsOfAnI16) {
    // As signed 16-bit values these are -1, 32767 and -32768; divided by 50 they give -0.02,
    // 655.34 and -655.36.
    const std::vector<std::uint8_t> body = Hex("FF FF | FF 7F | 00 80");
    PacketReader reader(body);
    EXPECT_FLOAT_EQ(reader.ReadHFloat(), -0.02f);
    EXPECT_FLOAT_EQ(reader.ReadHFloat(), 655.34f);
    EXPECT_FLOAT_EQ(reader.ReadHFloat(), -655.36f);
}

TEST(PacketReader, FlagsAreTrueOnlyForOneAndBoolsForAnyNonZeroByte) {
    const std::vector<std::uint8_t> body = Hex("02 02 01 00");
    PacketReader reader(body);
    EXPECT_FALSE(reader.ReadFlag());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadFlag());
    EXPECT_FALSE(reader.ReadBool());
}

TEST(PacketReader, TextsReplaceWhatTheyCannotHold) {
    // An invalid UTF-8 byte becomes U+FFFD; a byte above 0x7F in an ASCII text becomes "?".
    const std::vector<std::uint8_t> body = Hex("03 00 41 FF 42 | 41 E9 42 00 | 00 00 | 00");
    PacketReader reader(body);
    // The literal is split because a hex escape takes every hex digit after it, and "B" would be
    // read as part of \xBD.
    EXPECT_EQ(reader.ReadUTF8(),
              "A\xEF\xBF\xBD"
              "B");
    EXPECT_EQ(reader.ReadASCII(), "A?B");
    EXPECT_EQ(reader.ReadUTF8(), "");
    EXPECT_EQ(reader.ReadASCII(), "");
}

TEST(PacketReader, ATextLongerThanTheBodyFails) {
    // The length prefix asks for five bytes and only two follow.
    const std::vector<std::uint8_t> body = Hex("05 00 41 42");
    PacketReader reader(body);
    EXPECT_THROW(reader.ReadUTF8(), PacketReadError);
}

TEST(PacketReader, ImpossibleFloatsReadAsZero) {
    Mitosa::Testing::ExpectLog("Packet GetFloat is NaN");
    Mitosa::Testing::ExpectLog("Packet GetFloat is Infinity");
    const std::vector<std::uint8_t> body = Hex("00 00 C0 7F | 00 00 80 FF | 00 00 80 3F 00 00 00 40");
    PacketReader reader(body);
    EXPECT_EQ(reader.GetFloat(), 0.0f);
    EXPECT_EQ(reader.GetFloat(), 0.0f);
    // The two replaced floats still used up four bytes each, so the vector starts at the right
    // place.
    EXPECT_EQ(reader.ReadVec2(), Vector2(1.0f, 2.0f));
}

TEST(PacketReader, TimesAreUnixSecondsInLocalTime) {
    const std::vector<std::uint8_t> body =
        Hex("00 00 00 00 00 00 00 00 | FF FF FF FF FF FF FF FF | 01 00 00 00 00 00 00 00 | FF FF FF FF FF FF FF 7F");
    PacketReader reader(body);
    EXPECT_EQ(reader.ReadDateTime(), DateTime::MinValue);
    EXPECT_EQ(reader.ReadDateTime(), DateTime::MinValue);
    const DateTime one = reader.ReadDateTime();
    EXPECT_EQ(one.Kind(), DateTimeKind::Local);
    // Comparing in UTC keeps the result independent of the machine's time zone.
    EXPECT_EQ(one.ToUniversalTime(), DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_THROW(reader.ReadDateTime(), PacketReadError);
}

}  // namespace
}  // namespace Mitosa::Net
