/*
 * Pins down the byte chaining of the login and game crypts and the way their keys change. Encode
 * works from an offset to the end of the data and steps SendKey; Decode works on a given number of
 * leading bytes and steps ReceiveKey. Both keys start equal and then move separately, so the
 * expected values depend on the order of calls within a test.
 */
#include "protocol/crypt/server_crypt.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Mitosa::Net {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr CryptKey kKey{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};

TEST(ServerCrypt, EncodeChainsOnItsOutputWithTheKeyBackwards) {
    LoginCrypt crypt(kKey);
    Bytes data{0xAA, 0x01, 0x02, 0x03};
    // Offset 1 leaves the first byte as it is, and the three bytes encoded are the 3 added to the
    // key.
    crypt.Encode(data, 1);
    // c1 = 01 ^ k7; c2 = c1 ^ 02 ^ k6; c3 = c2 ^ 03 ^ k5.
    const std::uint8_t c1 = 0x01 ^ 0x80, c2 = c1 ^ 0x02 ^ 0x70, c3 = c2 ^ 0x03 ^ 0x60;
    EXPECT_EQ(data, (Bytes{0xAA, c1, c2, c3}));
    // v = k0·2^24 + k2·2^16 + k1·2^8 + k3 + 3 = 0x10302043; bytes 0 to 3 take it low byte first.
    EXPECT_EQ(crypt.SendKey, (CryptKey{0x43, 0x20, 0x30, 0x10, 0x50, 0x60, 0x70, 0x80}));
}

TEST(ServerCrypt, DecodeChainsOnItsInputWithTheKeyForwards) {
    LoginCrypt crypt(kKey);
    Bytes data{0x01, 0x02};
    crypt.Decode(data, 2);
    EXPECT_EQ(data, (Bytes{0x01 ^ 0x10, 0x01 ^ 0x02 ^ 0x20}));
    // v = 0x10203040 + 2 = 0x10203042: byte 2 takes bits 0-7, byte 1 bits 8-15, byte 0 bits 16-23, byte 3 the top.
    EXPECT_EQ(crypt.ReceiveKey, (CryptKey{0x20, 0x30, 0x42, 0x10, 0x50, 0x60, 0x70, 0x80}));
}

TEST(ServerCrypt, EmptyCallsStillStepTheKeys) {
    LoginCrypt crypt(kKey);
    Bytes data{1, 2};
    crypt.Decode(data, 0);
    // Nothing is added for a size of 0, but the key's first four bytes are still rearranged.
    EXPECT_EQ(crypt.ReceiveKey, (CryptKey{0x20, 0x30, 0x40, 0x10, 0x50, 0x60, 0x70, 0x80}));
    // An offset equal to the size is a valid empty range; 3 would be outside it.
    crypt.Encode(data, 2);
    EXPECT_EQ(crypt.SendKey, (CryptKey{0x40, 0x20, 0x30, 0x10, 0x50, 0x60, 0x70, 0x80}));
    EXPECT_EQ(data, (Bytes{1, 2}));
}

TEST(ServerCrypt, OffsetsOutsideTheDataDoNothing) {
    LoginCrypt crypt(kKey);
    Bytes data{1, 2};
    crypt.Encode(data, -1);
    crypt.Encode(data, 3);
    crypt.Decode(data, 3);
    crypt.Decode(data, -1);
    EXPECT_EQ(data, (Bytes{1, 2}));
    EXPECT_EQ(crypt.SendKey, kKey);
    EXPECT_EQ(crypt.ReceiveKey, kKey);
}

TEST(ServerCrypt, AGameCryptWithoutAKeyPassesDataThrough) {
    GameCrypt crypt;
    Bytes data{1, 2, 3};
    crypt.Encode(data, 0);
    crypt.Decode(data, 3);
    EXPECT_EQ(data, (Bytes{1, 2, 3}));
    EXPECT_FALSE(crypt.SendKey);

    crypt.SetKey(kKey);
    crypt.Decode(data, 1);
    EXPECT_EQ(data[0], 0x01 ^ 0x10);
    EXPECT_EQ(crypt.SendKey, kKey) << "the two keys are separate copies";
}

TEST(ServerCrypt, TheRawLogShowsTheBytesBeforeAndAfter) {
    std::ostringstream log;
    LoginCrypt crypt(kKey);
    crypt.RawLogStream = &log;
    Bytes data{0x01, 0xAB};
    crypt.Decode(data, 2);
    // 01 ^ 10 = 11, then 01 ^ AB ^ 20 = 8A.
    EXPECT_EQ(log.str(), " size:2 encoded data:01AB\n size:2 decoded data:118A\n");
}

}  // namespace
}  // namespace Mitosa::Net
