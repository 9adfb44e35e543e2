/*
 * Enciphers and deciphers byte runs in CBC mode with 32-byte-block Rijndael. The helpers do
 * arithmetic in the field of 256 elements and build both substitution tables at compile time. A
 * `Rijndael256` expands its key into 15 round keys of 32 bytes, and its two block methods apply
 * them in opposite orders. `EncryptCbc` and `DecryptCbc` handle the padding and chain the blocks;
 * neither puts the iv into its result, so the caller has to keep it.
 */
#include "storage/rijndael256.h"

#include <algorithm>

namespace Mitosa::Storage {
namespace {

// Doubles in the field: a bit pushed out of the byte is folded back with 0x1B. 0x57 gives 0xAE,
// and 0xAE gives 0x15C, which becomes 0x47.
constexpr std::uint8_t TimesX(std::uint8_t value) {
    return static_cast<std::uint8_t>((value << 1) ^ ((value & 0x80) != 0 ? 0x1B : 0x00));
}

/// Multiplication in the field of 256 elements that the algorithm is defined over.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    // Adds, by exclusive or, a doubled copy of `a` for each set bit of `b`: 0x57 times 3 is 0x57 ^
    // 0xAE = 0xF9.
    std::uint8_t product = 0;
    while (b != 0) {
        if ((b & 1) != 0) product ^= a;
        a = TimesX(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t RotateLeft(std::uint8_t value, int bits) {
    return static_cast<std::uint8_t>((value << bits) | (value >> (8 - bits)));
}

struct SubstitutionTables {
    std::array<std::uint8_t, 256> Forward{};
    std::array<std::uint8_t, 256> Inverse{};
};

/// The substitution box from its definition: the field inverse followed by the affine map. Inverses come from
/// powers of 3, which runs through every non-zero element.
constexpr SubstitutionTables MakeTables() {
    std::array<std::uint8_t, 256> power{};
    std::array<std::uint8_t, 256> logarithm{};
    std::uint8_t x = 1;
    for (std::size_t i = 0; i < 255; ++i) {
        power[i] = x;
        logarithm[x] = static_cast<std::uint8_t>(i);
        x = static_cast<std::uint8_t>(x ^ TimesX(x));
    }
    SubstitutionTables tables;
    for (std::size_t a = 0; a < 256; ++a) {
        // The inverse of 3^n is 3^(255 - n). The remainder matters for 1, whose logarithm 0 would
        // lead to the unset `power[255]`; 0 has no inverse and counts as 0. So 0 becomes 0x63, and
        // 1 becomes 0x1F ^ 0x63 = 0x7C.
        const std::uint8_t inverse = a == 0 ? 0 : power[(255 - logarithm[a]) % 255];
        const auto substituted = static_cast<std::uint8_t>(inverse ^ RotateLeft(inverse, 1) ^ RotateLeft(inverse, 2) ^
                                                           RotateLeft(inverse, 3) ^ RotateLeft(inverse, 4) ^ 0x63);
        tables.Forward[a] = substituted;
        tables.Inverse[substituted] = static_cast<std::uint8_t>(a);
    }
    return tables;
}

constexpr SubstitutionTables kTables = MakeTables();

// How far each row moves left when the block has eight columns.
constexpr std::array<std::size_t, 4> kRowShifts = {0, 1, 3, 4};
constexpr std::size_t kColumns = Rijndael256::kBlockSize / 4;

using State = std::span<std::uint8_t, Rijndael256::kBlockSize>;

void AddRoundKey(State state, const std::uint8_t* roundKey) {
    for (std::size_t i = 0; i < Rijndael256::kBlockSize; ++i) state[i] ^= roundKey[i];
}

void Substitute(State state, const std::array<std::uint8_t, 256>& table) {
    for (std::uint8_t& byte : state) byte = table[byte];
}

// The state is held column by column, so a cell is at row + 4 * column. Column 6 of row 2 takes
// its byte from column (6 + 3) % 8 = 1, index 26 from index 6; the inverse puts it back. The copy
// is needed because source cells get overwritten.
void ShiftRows(State state, bool inverse) {
    Rijndael256::Block before;
    std::copy(state.begin(), state.end(), before.begin());
    for (std::size_t row = 1; row < 4; ++row) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            const std::size_t shifted = (column + kRowShifts[row]) % kColumns;
            if (inverse) {
                state[row + 4 * shifted] = before[row + 4 * column];
            } else {
                state[row + 4 * column] = before[row + 4 * shifted];
            }
        }
    }
}

void MixColumns(State state, const std::array<std::uint8_t, 4>& coefficients) {
    for (std::size_t column = 0; column < kColumns; ++column) {
        std::uint8_t* cell = state.data() + 4 * column;
        const std::array<std::uint8_t, 4> a = {cell[0], cell[1], cell[2], cell[3]};
        for (std::size_t row = 0; row < 4; ++row) {
            std::uint8_t mixed = 0;
            // Each row uses the coefficients of the row above moved one place right: for `kMix`,
            // row 0 is 2, 3, 1, 1 and row 1 is 1, 2, 3, 1.
            for (std::size_t k = 0; k < 4; ++k) mixed ^= Multiply(coefficients[(k + 4 - row) % 4], a[k]);
            cell[row] = mixed;
        }
    }
}

constexpr std::array<std::uint8_t, 4> kMix = {2, 3, 1, 1};
// Undoes `kMix`: this row times the first column of that matrix is 0x1C ^ 0x0B ^ 0x0D ^ 0x1B = 1.
constexpr std::array<std::uint8_t, 4> kUnmix = {14, 11, 13, 9};

}  // namespace

Rijndael256::Rijndael256(const Key& key) {
    constexpr std::size_t kKeyWords = kKeySize / 4;
    constexpr std::size_t kWords = kColumns * (kRounds + 1);
    std::copy(key.begin(), key.end(), _roundKeys.begin());
    std::uint8_t roundConstant = 1;
    // The key is words 0 to 7. Words 8 to 119 follow, each made from the word before and the word
    // eight back, so they must be filled in ascending order.
    for (std::size_t word = kKeyWords; word < kWords; ++word) {
        std::array<std::uint8_t, 4> temp;
        std::copy_n(&_roundKeys[4 * (word - 1)], 4, temp.begin());
        if (word % kKeyWords == 0) {
            std::rotate(temp.begin(), temp.begin() + 1, temp.end());
            for (std::uint8_t& byte : temp) byte = kTables.Forward[byte];
            temp[0] ^= roundConstant;
            roundConstant = TimesX(roundConstant);
        } else if (word % kKeyWords == 4) {
            for (std::uint8_t& byte : temp) byte = kTables.Forward[byte];
        }
        for (std::size_t i = 0; i < 4; ++i) _roundKeys[4 * word + i] = _roundKeys[4 * (word - kKeyWords) + i] ^ temp[i];
    }
}

void Rijndael256::EncryptBlock(std::span<std::uint8_t, kBlockSize> block) const {
    AddRoundKey(block, _roundKeys.data());
    for (int round = 1; round <= kRounds; ++round) {
        Substitute(block, kTables.Forward);
        ShiftRows(block, false);
        if (round != kRounds) MixColumns(block, kMix);
        AddRoundKey(block, _roundKeys.data() + kBlockSize * static_cast<std::size_t>(round));
    }
}

// Runs the steps of `EncryptBlock` backwards, the last round key first. The round without
// `MixColumns` is the last one there and so the first one here; both tests of `round` must agree.
void Rijndael256::DecryptBlock(std::span<std::uint8_t, kBlockSize> block) const {
    for (int round = kRounds; round >= 1; --round) {
        AddRoundKey(block, _roundKeys.data() + kBlockSize * static_cast<std::size_t>(round));
        if (round != kRounds) MixColumns(block, kUnmix);
        ShiftRows(block, true);
        Substitute(block, kTables.Inverse);
    }
    AddRoundKey(block, _roundKeys.data());
}

std::vector<std::uint8_t> EncryptCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv,
                                     std::span<const std::uint8_t> plain) {
    constexpr std::size_t kBlock = Rijndael256::kBlockSize;
    const Rijndael256 cipher(key);
    // Never 0: 30 bytes get two bytes of value 2, and 32 bytes get a whole block of value 32, so
    // that the last byte always tells how much to remove.
    const std::size_t padding = kBlock - plain.size() % kBlock;
    std::vector<std::uint8_t> out(plain.begin(), plain.end());
    out.insert(out.end(), padding, static_cast<std::uint8_t>(padding));
    const std::uint8_t* previous = iv.data();
    for (std::size_t at = 0; at < out.size(); at += kBlock) {
        const std::span<std::uint8_t, kBlock> block(out.data() + at, kBlock);
        for (std::size_t i = 0; i < kBlock; ++i) block[i] ^= previous[i];
        cipher.EncryptBlock(block);
        previous = block.data();
    }
    return out;
}

std::vector<std::uint8_t> DecryptCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv,
                                     std::span<const std::uint8_t> cipherText) {
    constexpr std::size_t kBlock = Rijndael256::kBlockSize;
    if (cipherText.empty() || cipherText.size() % kBlock != 0) {
        throw CipherError("The cipher text is not a whole number of blocks");
    }
    const Rijndael256 cipher(key);
    std::vector<std::uint8_t> out(cipherText.begin(), cipherText.end());
    for (std::size_t at = 0; at < out.size(); at += kBlock) {
        const std::span<std::uint8_t, kBlock> block(out.data() + at, kBlock);
        cipher.DecryptBlock(block);
        // Taken from the input, since the block before in `out` is already plain text.
        const std::uint8_t* previous = at == 0 ? iv.data() : cipherText.data() + at - kBlock;
        for (std::size_t i = 0; i < kBlock; ++i) block[i] ^= previous[i];
    }
    const std::size_t padding = out.back();
    // The range test comes first: a last byte of 200 in a 32-byte result would start the
    // comparison before the buffer.
    const bool sound = padding >= 1 && padding <= kBlock &&
                       std::all_of(out.end() - static_cast<std::ptrdiff_t>(padding), out.end(),
                                   [padding](std::uint8_t byte) { return byte == padding; });
    if (!sound) throw CipherError("Padding is invalid and cannot be removed");
    out.resize(out.size() - padding);
    return out;
}

}  // namespace Mitosa::Storage
