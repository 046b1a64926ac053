#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "Runtime/Graphics/AsyncUploadRingBuffer.h"

namespace
{
// The ring worked out from the history of its allocations: the reader stands at the end of the last
// released allocation, the writer at the end of the newest, and the writer is behind the reader while
// the allocation that wrapped to the front is still held. A byte map catches any overlap.
class RingModel
{
public:
    explicit RingModel(uint32_t capacity) : m_Capacity(capacity), m_Used(capacity, false) {}

    std::optional<uint32_t> Allocate(uint32_t size)
    {
        const bool wrapped = HoldsWrap();
        std::optional<uint32_t> offset;
        bool wraps = false;
        if (wrapped)
        {
            if (m_Read > m_Write && m_Write + size <= m_Read - 1)
                offset = m_Write;
        }
        else if (m_Read <= m_Write)
        {
            if (m_Write + size <= m_Capacity)
                offset = m_Write;
            else if (size <= (m_Read < m_Write ? m_Read : m_Capacity))
            {
                offset = 0;
                wraps = m_Write != 0;
            }
        }
        if (!offset)
            return std::nullopt;
        for (uint32_t byte = *offset; byte < *offset + size; ++byte)
        {
            EXPECT_FALSE(m_Used[byte]) << "byte " << byte << " handed out twice";
            m_Used[byte] = true;
        }
        m_Live.push_back({*offset, size, wraps});
        m_Write = *offset + size;
        return offset;
    }

    bool Release()
    {
        if (m_Live.empty())
            return false;
        const Piece piece = m_Live.front();
        m_Live.pop_front();
        for (uint32_t byte = piece.offset; byte < piece.offset + piece.size; ++byte)
            m_Used[byte] = false;
        m_Read = piece.offset + piece.size;
        return true;
    }

private:
    struct Piece
    {
        uint32_t offset;
        uint32_t size;
        bool wrapped;
    };

    bool HoldsWrap() const
    {
        for (const Piece& piece : m_Live)
            if (piece.wrapped)
                return true;
        return false;
    }

    uint32_t m_Capacity;
    std::vector<bool> m_Used;
    std::deque<Piece> m_Live;
    uint32_t m_Read = 0;
    uint32_t m_Write = 0;
};

TEST(AsyncUploadRingBuffer, TheCapacityIsThePowerOfTwoAtOrAboveTheSizeOnAlignedMemory)
{
    const uint32_t cases[][2] = {{1, 1}, {64, 64}, {65, 128}, {5 * 1048576, 8 * 1048576}};
    for (const auto& c : cases)
    {
        AsyncUploadRingBuffer ring(c[0]);
        ASSERT_TRUE(ring.IsValid());
        EXPECT_EQ(ring.GetCapacity(), c[1]) << c[0];
        EXPECT_EQ(reinterpret_cast<uintptr_t>(ring.GetData()) % 16, 0u);
    }
    EXPECT_FALSE(AsyncUploadRingBuffer(0x80000001u).IsValid());
}

TEST(AsyncUploadRingBuffer, WrapsToTheFrontAndRefusesWhatOnlyFitsInPieces)
{
    AsyncUploadRingBuffer ring(64);
    uint8_t* base = ring.Allocate(40);
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(ring.Allocate(16), base + 40);
    EXPECT_EQ(ring.Allocate(16), nullptr) << "8 bytes at the end and none at the front";
    ring.Release(40);
    EXPECT_EQ(ring.Allocate(16), base) << "the front is free again";
    EXPECT_EQ(ring.Allocate(24), nullptr) << "behind the reader the writer keeps one byte clear of it";
    EXPECT_EQ(ring.Allocate(20), base + 16);
    EXPECT_EQ(ring.Allocate(4), nullptr);
    ring.Release(16);
    ring.Release(16);
    ring.Release(20);
    EXPECT_EQ(ring.Allocate(64), base) << "empty again: the whole ring in one piece";
}

TEST(AsyncUploadRingBuffer, AgreesWithTheModelOverRandomSequences)
{
    std::mt19937 random(66);
    for (int run = 0; run < 200; ++run)
    {
        AsyncUploadRingBuffer ring(64);
        RingModel model(64);
        std::deque<uint32_t> held;
        for (int step = 0; step < 200; ++step)
        {
            if (random() % 3 == 0 && !held.empty())
            {
                ring.Release(held.front());
                held.pop_front();
                ASSERT_TRUE(model.Release());
                continue;
            }
            const uint32_t size = 4 * (1 + random() % 12);
            const std::optional<uint32_t> expected = model.Allocate(size);
            uint8_t* got = ring.Allocate(size);
            ASSERT_EQ(got != nullptr, expected.has_value()) << "run " << run << " step " << step << " size " << size;
            if (got == nullptr)
                continue;
            ASSERT_EQ(uint32_t(got - ring.GetData()), *expected) << "run " << run << " step " << step;
            held.push_back(size);
        }
    }
}
} // namespace
