// The fixed byte ring in which a stream socket collects received bytes until whole frames can be cut from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

namespace Mitosa::NetCollections {

/// More bytes were put than the ring has room for. The ring is left as it was.
class BufferOverflowException : public std::exception {
public:
    const char* what() const noexcept override { return "BufferOverflowException"; }
};

/// A byte was taken or peeked past the bytes held.
class BufferEmptyException : public std::exception {
public:
    const char* what() const noexcept override { return "BufferEmptyException"; }
};

/// A ring of bytes of fixed capacity that never reallocates. It takes no lock: its owner guards it. A put of a
/// block never fills the ring completely, so it holds at most capacity - 1 bytes that way. Every index and count
/// is checked: a negative one is a no-op, one past the source or target is std::out_of_range.
class CircularBuffer {
public:
    explicit CircularBuffer(int capacity);

    int Capacity() const { return static_cast<int>(_buffer.size()); }
    /// Index of the oldest byte in the backing array.
    int Offset() const { return _offset; }
    int Length() const { return _length; }
    int NextEmptyOffset() const { return (_offset + _length) % Capacity(); }

    /// Forgets the bytes held without erasing them.
    void Clear();

    void Put(std::uint8_t value);
    /// Appends `dataSize` bytes of `data` from `offset`. Nothing happens for a negative offset, a size of 0 or less
    /// or an offset past the data; throws BufferOverflowException when the ring would become full.
    void Put(std::span<const std::uint8_t> data, int offset, int dataSize);
    void Put(std::span<const std::uint8_t> data);

    std::uint8_t Get();
    /// Moves min(count, Length()) bytes to the front of `target`, which must have room for them; returns how many.
    int Get(std::span<std::uint8_t> target, int count);

    /// The byte `i` places from the front.
    std::uint8_t Peek(int i) const;

    /// The longest run of held bytes, at most `maxSize`, that lies in one piece from the front.
    struct Run {
        std::span<const std::uint8_t> Bytes;
        /// Index of the run in the backing array, or -1 when it is empty.
        int Begin = -1;
    };
    Run PeekRun(int maxSize) const;

    /// The first two bytes as a little-endian number, also when they straddle the end of the array.
    std::uint16_t PeekUShort() const;
    std::int16_t PeekShort() const { return static_cast<std::int16_t>(PeekUShort()); }

    /// Drops min(count, Length()) bytes from the front.
    void Remove(int count);
    /// Writes at an index of the backing array, not one relative to the front.
    void Set(std::uint8_t value, int offset);

    /// Reverses `size` bytes of `bytes` from `offset` in place.
    static void ReverseBytes(std::span<std::uint8_t> bytes, int offset, int size);

private:
    std::vector<std::uint8_t> _buffer;
    int _offset = 0;
    int _length = 0;
};

}  // namespace Mitosa::NetCollections
