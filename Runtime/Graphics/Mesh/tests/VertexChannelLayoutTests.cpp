#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"

namespace
{
// Makes one declaration per look-up and keeps the entries it was asked for.
class DeclarationDevice : public TestGfxDevice
{
public:
    struct Declaration : VertexDeclaration
    {
        VertexDeclarationKey entries;
    };

    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& entries) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Made.push_back(std::make_unique<Declaration>());
        m_Made.back()->entries = entries;
        return m_Made.back().get();
    }
    size_t LookupCount()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Made.size();
    }
    static const VertexDeclarationKey& Entries(VertexDeclaration* declaration)
    {
        return static_cast<Declaration*>(declaration)->entries;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::unique_ptr<Declaration>> m_Made;
};

constexpr uint32_t Bit(int channel)
{
    return 1u << channel;
}

// Positions and a UV set in stream 0 (stride 20), colours alone in stream 1; a tag in the unused
// padding of the position entry keeps each test's layouts apart from the others'.
void Layout(ChannelInfo channels[kVertexChannelCount], uint8_t tag)
{
    std::memset(channels, 0, sizeof(ChannelInfo) * kVertexChannelCount);
    channels[kVertexChannelPosition] = {0, tag, kVertexFormatFloat, 3};
    channels[kVertexChannelTexCoord0] = {0, 12, kVertexFormatFloat, 2};
    channels[kVertexChannelColor] = {1, 0, kVertexFormatUNorm8, 4};
}

bool Same(const ChannelInfo& a, const ChannelInfo& b)
{
    return std::memcmp(&a, &b, sizeof(ChannelInfo)) == 0;
}

class VertexChannelLayoutTest : public testing::Test
{
protected:
    void TearDown() override { *GraphicsCapsInstance() = GraphicsCaps(); }

    DeclarationDevice m_Device;
};

TEST_F(VertexChannelLayoutTest, EqualChannelSetsShareOneLayoutAndItsDeclarations)
{
    ChannelInfo channels[kVertexChannelCount];
    Layout(channels, 1);
    VertexChannelLayout& first = MeshVertexFormatManager::Instance().FindOrAdd(channels);
    VertexChannelLayout& again = MeshVertexFormatManager::Instance().FindOrAdd(channels);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.GetChannelMask(),
              Bit(kVertexChannelPosition) | Bit(kVertexChannelColor) | Bit(kVertexChannelTexCoord0));
    EXPECT_EQ(first.GetStreamCount(), 2);
    channels[kVertexChannelColor].dimension = 0;
    VertexChannelLayout& other = MeshVertexFormatManager::Instance().FindOrAdd(channels);
    EXPECT_NE(&other, &first);
    EXPECT_GT(other.GetID(), first.GetID());

    VertexDeclaration* declaration = first.GetDeclaration(m_Device, Bit(kVertexChannelPosition));
    EXPECT_EQ(again.GetDeclaration(m_Device, Bit(kVertexChannelPosition)), declaration);
    // Channels the layout lacks and the device does not bind fall out of the key.
    EXPECT_EQ(first.GetDeclaration(m_Device, Bit(kVertexChannelPosition) | Bit(kVertexChannelNormal)), declaration);
    EXPECT_EQ(m_Device.LookupCount(), 1u);
}

// A device frees its declarations when it goes away: the next device makes its own.
TEST_F(VertexChannelLayoutTest, ADeclarationIsMadeAgainByTheDeviceThatFollowsADestroyedOne)
{
    ChannelInfo channels[kVertexChannelCount];
    Layout(channels, 7);
    VertexChannelLayout& layout = MeshVertexFormatManager::Instance().FindOrAdd(channels);
    auto before = std::make_unique<DeclarationDevice>();
    layout.GetDeclaration(*before, Bit(kVertexChannelPosition));
    ASSERT_EQ(before->LookupCount(), 1u);
    before.reset();

    DeclarationDevice after;
    VertexDeclaration* declaration = layout.GetDeclaration(after, Bit(kVertexChannelPosition));
    EXPECT_EQ(after.LookupCount(), 1u);
    EXPECT_EQ(layout.GetDeclaration(after, Bit(kVertexChannelPosition)), declaration);
    EXPECT_EQ(after.LookupCount(), 1u);
}

TEST_F(VertexChannelLayoutTest, AMissingUVSetReadsTheLatestPresentLowerOne)
{
    ChannelInfo channels[kVertexChannelCount];
    Layout(channels, 2);
    VertexChannelLayout& layout = MeshVertexFormatManager::Instance().FindOrAdd(channels);
    const uint32_t requested = Bit(kVertexChannelPosition) | Bit(kVertexChannelTexCoord0) |
                               Bit(kVertexChannelTexCoord1) | Bit(kVertexChannelTexCoord3);
    const VertexDeclarationKey& entries = DeclarationDevice::Entries(layout.GetDeclaration(m_Device, requested));
    EXPECT_TRUE(Same(entries.channels[kVertexChannelTexCoord1], channels[kVertexChannelTexCoord0]));
    EXPECT_TRUE(Same(entries.channels[kVertexChannelTexCoord3], channels[kVertexChannelTexCoord0]));
    EXPECT_EQ(entries.channels[kVertexChannelTexCoord2].dimension, 0);
    EXPECT_EQ(entries.channels[kVertexChannelColor].dimension, 0);
}

TEST_F(VertexChannelLayoutTest, ChannelsTheDeviceAlwaysBindsReadItsDefaultStreamsAfterTheMeshStreams)
{
    GraphicsCapsInstance()->defaultedVertexChannels =
        Bit(kVertexChannelNormal) | Bit(kVertexChannelColor) | Bit(kVertexChannelTangent);
    ChannelInfo channels[kVertexChannelCount] = {};
    channels[kVertexChannelPosition] = {0, 3, kVertexFormatFloat, 3};
    VertexChannelLayout& layout = MeshVertexFormatManager::Instance().FindOrAdd(channels);
    const uint32_t requested =
        Bit(kVertexChannelPosition) | Bit(kVertexChannelNormal) | Bit(kVertexChannelColor) | Bit(kVertexChannelTangent);
    const VertexDeclarationKey& entries = DeclarationDevice::Entries(layout.GetDeclaration(m_Device, requested));
    // Normals open the kind-1 stream (1), colours the kind-0 stream (2); tangents share normals' stream.
    EXPECT_TRUE(Same(entries.channels[kVertexChannelNormal], ChannelInfo{1, 0, kVertexFormatUNorm8, 4}));
    EXPECT_TRUE(Same(entries.channels[kVertexChannelColor], ChannelInfo{2, 0, kVertexFormatUNorm8, 4}));
    EXPECT_TRUE(Same(entries.channels[kVertexChannelTangent], ChannelInfo{1, 4, kVertexFormatUNorm8, 4}));

    // Asked without tangents, the declaration is another one.
    layout.GetDeclaration(m_Device, requested & ~Bit(kVertexChannelTangent));
    EXPECT_EQ(m_Device.LookupCount(), 2u);
}

TEST_F(VertexChannelLayoutTest, ASecondLayoutsChannelsFollowTheFirstsStreamsAndWin)
{
    ChannelInfo channels[kVertexChannelCount];
    Layout(channels, 4);
    VertexChannelLayout& layout = MeshVertexFormatManager::Instance().FindOrAdd(channels);
    ChannelInfo extra[kVertexChannelCount] = {};
    extra[kVertexChannelTexCoord0] = {0, 0, kVertexFormatFloat16, 2};
    extra[kVertexChannelTexCoord1] = {0, 4, kVertexFormatFloat, 2};
    VertexChannelLayout& second = MeshVertexFormatManager::Instance().FindOrAdd(extra);
    const uint32_t requested =
        Bit(kVertexChannelPosition) | Bit(kVertexChannelTexCoord0) | Bit(kVertexChannelTexCoord1);
    VertexDeclaration* alone = layout.GetDeclaration(m_Device, requested);
    VertexDeclaration* paired = layout.GetDeclaration(m_Device, requested, &second);
    EXPECT_NE(alone, paired);
    const VertexDeclarationKey& entries = DeclarationDevice::Entries(paired);
    EXPECT_TRUE(Same(entries.channels[kVertexChannelTexCoord0], ChannelInfo{2, 0, kVertexFormatFloat16, 2}));
    EXPECT_TRUE(Same(entries.channels[kVertexChannelTexCoord1], ChannelInfo{2, 4, kVertexFormatFloat, 2}));
    EXPECT_TRUE(Same(entries.channels[kVertexChannelPosition], channels[kVertexChannelPosition]));
}

TEST_F(VertexChannelLayoutTest, EightThreadsInterningEqualLayoutsShareOneDeclaration)
{
    constexpr int kThreads = 8;
    std::vector<VertexDeclaration*> seen(kThreads * 200);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&, t]
            {
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < 200; i++)
                {
                    ChannelInfo channels[kVertexChannelCount];
                    Layout(channels, static_cast<uint8_t>(10 + i % 4));
                    VertexChannelLayout& layout = MeshVertexFormatManager::Instance().FindOrAdd(channels);
                    seen[t * 200 + i] =
                        layout.GetDeclaration(m_Device, Bit(kVertexChannelPosition) | Bit(kVertexChannelColor));
                }
            });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(m_Device.LookupCount(), 4u);
    for (int t = 1; t < kThreads; t++)
        for (int i = 0; i < 200; i++)
            ASSERT_EQ(seen[t * 200 + i], seen[i]);
}

TEST_F(VertexChannelLayoutTest, StaticLayoutsPackTheirChannelsIntoStreamZeroOnceResolved)
{
    // Registered holders must outlive the process's graphics; a repeat starts it unresolved again.
    static StaticVertexLayout holder;
    holder = StaticVertexLayout();
    StaticVertexLayout::Register(holder, Bit(kVertexChannelPosition) | Bit(kVertexChannelColor) |
                                             Bit(kVertexChannelTexCoord0) | Bit(kVertexChannelTangent));
    EXPECT_EQ(holder.layout, nullptr);
    StaticVertexLayout::ResolveAll();
    ASSERT_NE(holder.layout, nullptr);
    const ChannelInfo* channels = holder.layout->GetChannels();
    EXPECT_TRUE(Same(channels[kVertexChannelPosition], ChannelInfo{0, 0, kVertexFormatFloat, 3}));
    EXPECT_TRUE(Same(channels[kVertexChannelColor], ChannelInfo{0, 12, kVertexFormatUNorm8, 4}));
    EXPECT_TRUE(Same(channels[kVertexChannelTexCoord0], ChannelInfo{0, 16, kVertexFormatFloat, 2}));
    EXPECT_TRUE(Same(channels[kVertexChannelTangent], ChannelInfo{0, 24, kVertexFormatFloat, 4}));
    VertexChannelLayout* resolved = holder.layout;
    StaticVertexLayout::Register(holder, holder.channelMask);
    StaticVertexLayout::ResolveAll();
    EXPECT_EQ(holder.layout, resolved);
}
} // namespace
