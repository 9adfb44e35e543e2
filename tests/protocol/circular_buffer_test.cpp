/*
 * Checks a byte ring of capacity 8: its limits, its wrap past the end of the array and its
 * handling of bad arguments. Most cases fill a new ring directly, while those about wrapping first
 * move its front with `RingStartingAt`.
 */
#include "protocol/ring/circular_buffer.h"

#include <gtest/gtest.h>

#include "support/log_watch.h"

namespace Mitosa::NetCollections {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// A ring of 8 whose front has been moved to `offset` and that is empty again.
CircularBuffer RingStartingAt(int offset) {
    CircularBuffer ring(8);
    // `offset` can be at most 7, since a block put of 8 would throw.
    const Bytes filler(static_cast<std::size_t>(offset), 0xEE);
    ring.Put(filler);
    ring.Remove(offset);
    return ring;
}

TEST(CircularBuffer, ABlockPutNeverFillsTheRing) {
    CircularBuffer ring(8);
    ring.Put(Bytes{1, 2, 3, 4, 5});
    // 5 + 3 would fill all 8 places, which a block may not do. The failed put leaves the length at
    // 5.
    EXPECT_THROW(ring.Put(Bytes{6, 7, 8}), BufferOverflowException);
    EXPECT_EQ(ring.Length(), 5);
    ring.Put(Bytes{6, 7});
    EXPECT_EQ(ring.Length(), 7);
    // A single byte may take the last place, unlike a block.
    ring.Put(8);
    EXPECT_THROW(ring.Put(9), BufferOverflowException);
}

TEST(CircularBuffer, APutWrapsAroundTheEndAndComesBackInOrder) {
    CircularBuffer ring = RingStartingAt(6);
    ring.Put(Bytes{1, 2, 3, 4});
    // The four bytes lie at 6, 7, 0 and 1.
    EXPECT_EQ(ring.NextEmptyOffset(), 2);
    Bytes taken(4);
    // The request for 10 is cut to the 4 bytes present, which just fit the target.
    EXPECT_EQ(ring.Get(taken, 10), 4);
    EXPECT_EQ(taken, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(ring.Length(), 0);
    EXPECT_THROW(ring.Get(), BufferEmptyException);
}

TEST(CircularBuffer, AShortStraddlingTheEndReadsLittleEndian) {
    CircularBuffer ring = RingStartingAt(7);
    ring.Put(Bytes{0x34, 0x12});
    // The low byte 0x34 is at index 7 and the high byte 0x12 at index 0.
    EXPECT_EQ(ring.PeekUShort(), 0x1234);
    EXPECT_EQ(ring.Length(), 2);
    ring.Remove(1);
    EXPECT_THROW(ring.PeekUShort(), BufferEmptyException);
}

TEST(CircularBuffer, APeekedRunStopsAtTheEndOfTheArray) {
    CircularBuffer ring = RingStartingAt(7);
    ring.Put(Bytes{1, 2});
    const CircularBuffer::Run run = ring.PeekRun(2);
    // Only index 7 is in the run; the second byte, at index 0, is left out.
    EXPECT_EQ(run.Begin, 7);
    EXPECT_EQ(run.Bytes.size(), 1u);
    EXPECT_EQ(ring.PeekRun(0).Begin, -1);
}

TEST(CircularBuffer, NegativeCountsAndOffsetsDoNothingAndOutOfRangeOnesThrow) {
    CircularBuffer ring(8);
    const Bytes data{1, 2, 3};
    ring.Put(data, -1, 2);
    ring.Put(data, 0, -5);
    // An offset equal to the size of the data is ignored, whereas 1 + 3 below runs past its end
    // and throws.
    ring.Put(data, 3, 1);
    EXPECT_EQ(ring.Length(), 0);
    EXPECT_THROW(ring.Put(data, 1, 3), std::out_of_range);
    ring.Put(data, 1, 2);
    Bytes small(1);
    EXPECT_EQ(ring.Get(small, -1), 0);
    // Both bytes are present but the target holds one. The length checked below shows that nothing
    // was taken.
    EXPECT_THROW(ring.Get(small, 2), std::out_of_range);
    ring.Remove(-3);
    EXPECT_EQ(ring.Length(), 2);
    EXPECT_THROW(ring.Set(0, 8), std::out_of_range);
    EXPECT_THROW(ring.Peek(-1), std::out_of_range);
}

TEST(CircularBuffer, AnOverflowIsLoggedWithTheSizes) {
    CircularBuffer ring(8);
    ring.Put(Bytes{1, 2, 3, 4, 5});
    EXPECT_THROW(ring.Put(Bytes{1, 2, 3, 4, 5, 6, 7}), BufferOverflowException);
    // 12 is the length that was needed, 5 + 7, and 8 the capacity.
    EXPECT_EQ(Mitosa::Testing::CountLogged("12 8"), 1);
}

TEST(CircularBuffer, ReversesARangeInPlace) {
    Bytes bytes{1, 2, 3, 4, 5};
    CircularBuffer::ReverseBytes(bytes, 1, 3);
    EXPECT_EQ(bytes, (Bytes{1, 4, 3, 2, 5}));
    // The last argument is a count, not an end index: 3 + 3 goes past the 5 bytes.
    EXPECT_THROW(CircularBuffer::ReverseBytes(bytes, 3, 3), std::out_of_range);
}

}  // namespace
}  // namespace Mitosa::NetCollections
