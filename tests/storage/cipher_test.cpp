/*
 * Checks the encryption of stored entries from the inside out: one block, then chained and padded
 * texts, then the key made from a pass phrase, and last a whole entry with its salt and vector.
 * The expected results come from one JSON file of known answers, whose hex texts are turned into
 * byte arrays of the exact size the cipher takes. Because each layer is tested apart, the first
 * test that fails points to the layer at fault. The remaining tests cover damaged input and the
 * fresh randomness of each write.
 */
#include "storage/cipher_utility.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/json.h"
#include "storage/rijndael256.h"
#include "vectors.h"

namespace Mitosa::Storage {
namespace {

using Testing::Hex;

template <class Array>
Array Fixed(std::string_view hex) {
    const std::vector<std::uint8_t> bytes = Hex(hex);
    Array fixed{};
    // A text of the wrong length throws, which fails the test. Copying it anyway would leave zeros
    // at the end or write past the array.
    if (bytes.size() != fixed.size()) throw std::invalid_argument("wrong length");
    std::copy(bytes.begin(), bytes.end(), fixed.begin());
    return fixed;
}

const Json& Vectors() {
    // The file is parsed at the first call and kept for the whole run, so the references that the
    // tests take into it stay valid.
    static const Json vectors = Testing::VectorJson("rijndael256.json");
    return vectors;
}

TEST(Rijndael256Test, SingleBlocksGiveTheKnownAnswersBothWays) {
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(Vectors()["block"].empty());
    for (const Json& known : Vectors()["block"]) {
        SCOPED_TRACE(known.dump());
        const Rijndael256 cipher(Fixed<Rijndael256::Key>(known["key"].get<std::string>()));
        Rijndael256::Block block = Fixed<Rijndael256::Block>(known["plain"].get<std::string>());
        cipher.EncryptBlock(block);
        EXPECT_EQ(block, Fixed<Rijndael256::Block>(known["cipher"].get<std::string>()));
        // The block was encrypted in place, so this decrypts the cipher's own output and must
        // arrive back at the plain text.
        cipher.DecryptBlock(block);
        EXPECT_EQ(block, Fixed<Rijndael256::Block>(known["plain"].get<std::string>()));
    }
}

TEST(Rijndael256Test, ChainedAndPaddedTextsGiveTheKnownAnswersBothWays) {
    ASSERT_FALSE(Vectors()["cbc"].empty());
    for (const Json& known : Vectors()["cbc"]) {
        SCOPED_TRACE(known.dump());
        const auto key = Fixed<Rijndael256::Key>(known["key"].get<std::string>());
        const auto iv = Fixed<Rijndael256::Block>(known["iv"].get<std::string>());
        const std::vector<std::uint8_t> plain = Hex(known["plain"].get<std::string>());
        const std::vector<std::uint8_t> cipher = Hex(known["cipher"].get<std::string>());
        EXPECT_EQ(EncryptCbc(key, iv, plain), cipher);
        EXPECT_EQ(DecryptCbc(key, iv, cipher), plain);
    }
}

TEST(Rijndael256Test, RefusesCutCipherTextsAndUnsoundPadding) {
    const Rijndael256::Key key{};
    const Rijndael256::Block iv{};
    const std::vector<std::uint8_t> cipher = EncryptCbc(key, iv, Testing::Bytes("thirty-two bytes of plain text!!"));
    // Padding is added even when the text fills its last block, so that there is always some to
    // remove: 32 bytes of text and 32 of padding make 64.
    ASSERT_EQ(cipher.size(), 64u);  // a whole block of padding

    // An empty text has no last block to take padding from, and 63 bytes are not a multiple of the
    // 32-byte block. Both must throw instead of giving back a shortened text.
    EXPECT_THROW(DecryptCbc(key, iv, {}), CipherError);
    EXPECT_THROW(DecryptCbc(key, iv, std::span(cipher).first(63)), CipherError);
    Rijndael256::Key otherKey{};
    // One changed byte of the key garbles the last block, and its padding no longer holds. Key,
    // vector and text are all fixed, so the outcome is the same in every run; a random salt could
    // let a wrong key pass now and then.
    otherKey[0] = 1;
    EXPECT_THROW(DecryptCbc(otherKey, iv, cipher), CipherError);
}

TEST(CipherUtilityTest, DerivesTheKnownKey) {
    const Json& known = Vectors()["pbkdf2"];
    const Rijndael256::Key key = CipherUtility::DeriveKey(known["passPhrase"].get<std::string>(),
                                                          Hex(known["salt"].get<std::string>()), known["iterations"]);
    EXPECT_EQ(key, Fixed<Rijndael256::Key>(known["key"].get<std::string>()));
}

TEST(CipherUtilityTest, AWholeEntryMatchesTheKnownAnswer) {
    const Json& known = Vectors()["entry"];
    const std::string passPhrase = known["passPhrase"].get<std::string>();
    const std::vector<std::uint8_t> plain = Hex(known["plain"].get<std::string>());
    const std::vector<std::uint8_t> entry = Hex(known["entry"].get<std::string>());
    const std::vector<std::uint8_t> salt = Hex(known["salt"].get<std::string>());

    // Salt and vector are passed in to make the result repeatable; the calls without them give
    // different bytes each time. The span has a fixed extent of 32, so the known salt must hold at
    // least that many bytes.
    EXPECT_EQ(CipherUtility::EncryptByteArray(plain, passPhrase, 1, std::span<const std::uint8_t, 32>(salt.data(), 32),
                                              Fixed<Rijndael256::Block>(known["iv"].get<std::string>())),
              entry);
    // Only the entry and the pass phrase's arguments are needed here, because the salt and the
    // vector travel inside the entry.
    const std::vector<std::uint8_t> decrypted = CipherUtility::DecryptByteArray(entry, passPhrase, 1);
    EXPECT_EQ(decrypted, plain);
    const JsonResult document = ReadBson(decrypted);
    ASSERT_TRUE(document) << document.Error;
    EXPECT_EQ(document.Value, known["document"]);
    EXPECT_TRUE(document.Value["locale"]["Value"].is_null());
}

TEST(CipherUtilityTest, EachWriteHasItsOwnSaltAndVector) {
    const std::vector<std::uint8_t> plain = Testing::Bytes("thirty-two bytes of plain text!!");
    const std::vector<std::uint8_t> first = CipherUtility::EncryptByteArray(plain, "pass", 1);
    const std::vector<std::uint8_t> second = CipherUtility::EncryptByteArray(plain, "pass", 1);
    // 32 bytes of salt, 32 of vector, and 64 of cipher text for a 32-byte text with its block of
    // padding.
    EXPECT_EQ(first.size(), 128u);
    // Equal results would mean that a salt and vector had been used twice, and the same content
    // would then be recognizable in the stored file.
    EXPECT_NE(first, second);
    EXPECT_EQ(CipherUtility::DecryptByteArray(first, "pass", 1), plain);
    EXPECT_EQ(CipherUtility::DecryptByteArray(second, "pass", 1), plain);
    EXPECT_THROW(CipherUtility::DecryptByteArray(std::span(first).first(63), "pass", 1), CipherError);
}

}  // namespace
}  // namespace Mitosa::Storage
