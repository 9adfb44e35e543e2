/*
 * Keeps received bytes in a fixed array, described by the index of the oldest byte and the number
 * held. Puts write behind the held bytes and gets or removals advance the front, both wrapping at
 * the end of the array. Reading a frame means peeking first and removing afterwards, as the peeks
 * leave the ring unchanged.
 */
#include "protocol/ring/circular_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/base/log.h"

namespace Mitosa::NetCollections {

CircularBuffer::CircularBuffer(int capacity) {
    // A capacity of 0 would make each later `% Capacity()` a division by zero.
    if (capacity <= 0) throw std::invalid_argument("A ring needs a capacity of at least one byte");
    _buffer.resize(static_cast<std::size_t>(capacity));
}

void CircularBuffer::Clear() {
    _offset = 0;
    _length = 0;
}

void CircularBuffer::Put(std::uint8_t value) {
    // In a full ring the next empty offset is the front itself, so writing on would overwrite the
    // oldest byte. Unlike a block, single bytes may fill the last place.
    if (_length >= Capacity()) throw BufferOverflowException();
    _buffer[static_cast<std::size_t>(NextEmptyOffset())] = value;
    ++_length;
}

void CircularBuffer::Put(std::span<const std::uint8_t> data, int offset, int dataSize) {
    if (offset < 0 || dataSize <= 0 || static_cast<std::size_t>(offset) >= data.size()) return;
    // Subtracts instead of adding offset and size; the line above has made sure that offset is
    // below data.size(), so the difference cannot wrap.
    if (static_cast<std::size_t>(dataSize) > data.size() - static_cast<std::size_t>(offset)) {
        throw std::out_of_range("CircularBuffer::Put: the source holds fewer bytes than asked for");
    }
    // In 64 bits: a ring near the top of int with a large put must not wrap into a small sum.
    const std::int64_t total = static_cast<std::int64_t>(_length) + dataSize;
    // With capacity 8 and 5 bytes held, a block of 2 fits (7) and one of 3 is refused (8). Nothing
    // has been copied yet, so the ring keeps its state.
    if (total >= Capacity()) {
        Log::Info("{} {}", total, Capacity());
        throw BufferOverflowException();
    }
    const auto start = static_cast<std::size_t>(NextEmptyOffset());
    const auto size = static_cast<std::size_t>(dataSize);
    // The part up to the end of the array; the rest continues at index 0. With capacity 8, start 6
    // and size 4, two bytes go to 6 and 7 and two to 0 and 1.
    const std::size_t first = std::min(size, _buffer.size() - start);
    std::memcpy(_buffer.data() + start, data.data() + offset, first);
    std::memcpy(_buffer.data(), data.data() + offset + first, size - first);
    _length += dataSize;
}

void CircularBuffer::Put(std::span<const std::uint8_t> data) {
    // Checked before the cast, which could otherwise turn a huge size into a negative or small
    // int.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw BufferOverflowException();
    Put(data, 0, static_cast<int>(data.size()));
}

std::uint8_t CircularBuffer::Get() {
    if (_length <= 0) throw BufferEmptyException();
    const std::uint8_t value = _buffer[static_cast<std::size_t>(_offset)];
    _offset = (_offset + 1) % Capacity();
    --_length;
    return value;
}

int CircularBuffer::Get(std::span<std::uint8_t> target, int count) {
    const int taken = std::clamp(count, 0, _length);
    // Comes before the first byte is taken, so a target that is too small costs no data.
    if (static_cast<std::size_t>(taken) > target.size()) {
        throw std::out_of_range("CircularBuffer::Get: the target has no room for the bytes asked for");
    }
    for (int i = 0; i < taken; ++i) target[static_cast<std::size_t>(i)] = Get();
    return taken;
}

std::uint8_t CircularBuffer::Peek(int i) const {
    if (i < 0) throw std::out_of_range("CircularBuffer::Peek: negative index");
    if (i >= _length) throw BufferEmptyException();
    // The sum is made in 64 bits because offset plus index can pass the top of int in a very large
    // ring.
    return _buffer[static_cast<std::size_t>((static_cast<std::int64_t>(_offset) + i) % Capacity())];
}

CircularBuffer::Run CircularBuffer::PeekRun(int maxSize) const {
    const int wanted = std::min(maxSize, _length);
    if (wanted <= 0) return {};
    // Cuts the run at the end of the array. With capacity 8, offset 6 and 5 bytes held, the run is
    // 2 bytes; after Remove(2) the next call gives the other 3 from index 0. The span views the
    // ring's own storage, so use it before those bytes are removed and overwritten.
    const int size = std::min(wanted, Capacity() - _offset);
    return {std::span<const std::uint8_t>(_buffer).subspan(static_cast<std::size_t>(_offset),
                                                           static_cast<std::size_t>(size)),
            _offset};
}

std::uint16_t CircularBuffer::PeekUShort() const {
    if (_length < 2) throw BufferEmptyException();
    // Bytes 34 12 give 0x1234; the shift binds tighter than the `|`.
    return static_cast<std::uint16_t>(Peek(0) | Peek(1) << 8);
}

void CircularBuffer::Remove(int count) {
    const int removed = std::clamp(count, 0, _length);
    _offset = (_offset + removed) % Capacity();
    _length -= removed;
}

// Changes neither offset nor length, so a byte written outside the held range does not become
// readable by it.
void CircularBuffer::Set(std::uint8_t value, int offset) {
    if (offset < 0 || offset >= Capacity()) throw std::out_of_range("CircularBuffer::Set: index outside the array");
    _buffer[static_cast<std::size_t>(offset)] = value;
}

void CircularBuffer::ReverseBytes(std::span<std::uint8_t> bytes, int offset, int size) {
    // Sizes of 0, 1 or less have nothing to swap and return before the range is checked.
    if (size <= 1) return;
    if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size() ||
        static_cast<std::size_t>(size) > bytes.size() - static_cast<std::size_t>(offset)) {
        throw std::out_of_range("CircularBuffer::ReverseBytes: range outside the array");
    }
    std::reverse(bytes.begin() + offset, bytes.begin() + offset + size);
}

}  // namespace Mitosa::NetCollections
