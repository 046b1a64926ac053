#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Camera/RenderingCommandStream.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Encodes commands as the recorder lays them out, into storage aligned to 8 bytes.
class StreamWriter
{
public:
    // Appends a command; its record's first words are the given values, the rest zero.
    size_t Add(uint32_t kind, uint32_t alignment, uint32_t size, std::vector<uint32_t> words = {})
    {
        Pad(4);
        Put(kind);
        Pad(alignment);
        const size_t record = m_Bytes.size();
        m_Bytes.resize(record + size, 0);
        if (!words.empty())
            std::memcpy(&m_Bytes[record], words.data(), words.size() * 4);
        return record;
    }
    void SetWord(size_t offset, uint32_t value) { std::memcpy(&m_Bytes[offset], &value, 4); }
    void Truncate(size_t bytes) { m_Bytes.resize(m_Bytes.size() - bytes); }

    RenderingCommandReader Reader(uint32_t sheets)
    {
        m_Storage.assign((m_Bytes.size() + 7) / 8 + 1, 0);
        std::memcpy(m_Storage.data(), m_Bytes.data(), m_Bytes.size());
        return RenderingCommandReader(reinterpret_cast<uint8_t*>(m_Storage.data()), m_Bytes.size(), sheets);
    }
    const uint8_t* Base() const { return reinterpret_cast<const uint8_t*>(m_Storage.data()); }

private:
    void Pad(size_t to)
    {
        while (m_Bytes.size() % to != 0)
            m_Bytes.push_back(0);
    }
    void Put(uint32_t v)
    {
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + 4);
        std::memcpy(&m_Bytes[at], &v, 4);
    }

    std::vector<uint8_t> m_Bytes;
    std::vector<uint64_t> m_Storage;
};

std::vector<RenderingCommandKind> Walk(RenderingCommandReader& reader)
{
    std::vector<RenderingCommandKind> kinds;
    RenderingCommandView command;
    while (reader.Next(command))
        kinds.push_back(command.kind);
    return kinds;
}

TEST(RenderingCommandStream, AnEmptyStreamHasNoCommands)
{
    RenderingCommandReader reader(nullptr, 0, 0);
    RenderingCommandView command;
    EXPECT_FALSE(reader.Next(command));
    EXPECT_FALSE(reader.Failed());
}

TEST(RenderingCommandStream, RecordsStartAtTheirAlignmentAndCommandsFollowThem)
{
    StreamWriter w;
    const size_t release = w.Add(kRenderCommandReleaseTemporaryRenderTarget, 4, 4, {7});
    const size_t temporary = w.Add(kRenderCommandGetTemporaryRenderTarget, 8, 40, {7, 64, 32});
    const size_t floats = w.Add(kRenderCommandSetGlobalFloatArray, 4, 8 + 4 * 3, {5, 3});
    const size_t plugin = w.Add(kRenderCommandIssuePluginEvent, 8, 16);
    RenderingCommandReader reader = w.Reader(0);
    RenderingCommandView c;
    ASSERT_TRUE(reader.Next(c));
    EXPECT_EQ(c.record - w.Base(), std::ptrdiff_t(release));
    ASSERT_TRUE(reader.Next(c));
    EXPECT_EQ(c.kind, kRenderCommandGetTemporaryRenderTarget);
    EXPECT_EQ(c.record - w.Base(), std::ptrdiff_t(temporary));
    EXPECT_EQ(temporary % 8, 0u);
    ASSERT_TRUE(reader.Next(c));
    EXPECT_EQ(c.record - w.Base(), std::ptrdiff_t(floats));
    EXPECT_EQ(c.size, 20u);
    ASSERT_TRUE(reader.Next(c));
    EXPECT_EQ(c.record - w.Base(), std::ptrdiff_t(plugin));
    EXPECT_FALSE(reader.Next(c));
    EXPECT_FALSE(reader.Failed());
}

TEST(RenderingCommandStream, UnreadableCommandsStopTheWalk)
{
    struct Case
    {
        const char* what;
        void (*write)(StreamWriter&);
        uint32_t sheets;
        int32_t failedKind;
        // A record cut short has to end the stream.
        bool followed = true;
    };
    const Case cases[] = {
        {"unknown kind", [](StreamWriter& w) { w.Add(99, 4, 4); }, 0, 99},
        {"record past the end", [](StreamWriter& w) { w.Add(kRenderCommandSetGlobalMatrix, 4, 68), w.Truncate(4); }, 0,
         kRenderCommandSetGlobalMatrix, false},
        {"kind cut short", [](StreamWriter& w) { w.Add(kRenderCommandSetGlobalFloat, 4, 8), w.Truncate(10); }, 0,
         kRenderCommandKindCount, false},
        {"array past the end",
         [](StreamWriter& w) {
             w.Add(kRenderCommandSetGlobalVectorArray, 4, 8 + 16, {1, 2});
         },
         0, kRenderCommandSetGlobalVectorArray},
        {"array count that wraps",
         [](StreamWriter& w) {
             w.Add(kRenderCommandSetGlobalMatrixArray, 4, 8, {1, 0x04000000});
         },
         0, kRenderCommandSetGlobalMatrixArray},
        {"nine colour targets", [](StreamWriter& w) { w.Add(kRenderCommandSetRenderTargets, 8, 272, {9}); }, 0,
         kRenderCommandSetRenderTargets},
        {"sheet index past the sheets",
         [](StreamWriter& w) { w.SetWord(w.Add(kRenderCommandDrawMesh, 8, 104) + 76, 2); }, 2, kRenderCommandDrawMesh},
        {"negative sheet index",
         [](StreamWriter& w) { w.SetWord(w.Add(kRenderCommandDrawProcedural, 8, 104) + 84, uint32_t(-5)); }, 2,
         kRenderCommandDrawProcedural},
        {"instanced draw without a sheet",
         [](StreamWriter& w) {
             w.Add(kRenderCommandDrawMeshInstanced, 8, 40, {0, 0, 0, uint32_t(-1)});
         },
         2, kRenderCommandDrawMeshInstanced},
    };
    for (const Case& c : cases)
    {
        StreamWriter w;
        w.Add(kRenderCommandSetGlobalFloat, 4, 8);
        c.write(w);
        if (c.followed)
            w.Add(kRenderCommandSetGlobalFloat, 4, 8);
        RenderingCommandReader reader = w.Reader(c.sheets);
        EXPECT_EQ(Walk(reader), std::vector<RenderingCommandKind>{kRenderCommandSetGlobalFloat}) << c.what;
        EXPECT_TRUE(reader.Failed()) << c.what;
        EXPECT_EQ(reader.GetFailedKind(), c.failedKind) << c.what;
        EXPECT_EQ(reader.GetPreviousKind(), int32_t(kRenderCommandSetGlobalFloat)) << c.what;
    }
}

TEST(RenderingCommandStream, ValidSheetIndicesAndNoSheetAreRead)
{
    StreamWriter w;
    w.SetWord(w.Add(kRenderCommandDrawMesh, 8, 104) + 76, uint32_t(-1));
    w.SetWord(w.Add(kRenderCommandDrawProceduralIndirect, 8, 104) + 84, 1);
    w.Add(kRenderCommandDrawMeshInstanced, 8, 40, {0, 0, 0, 0});
    w.Add(kRenderCommandSetRenderTargets, 8, 272, {8});
    RenderingCommandReader reader = w.Reader(2);
    EXPECT_EQ(Walk(reader).size(), 4u);
    EXPECT_FALSE(reader.Failed());
}

TEST(RenderingCommandStream, TheFirstCommandReportsTwentyOneAsItsPrevious)
{
    StreamWriter w;
    w.Add(99, 4, 4);
    RenderingCommandReader reader = w.Reader(0);
    EXPECT_TRUE(Walk(reader).empty());
    ClearReportedMessages();
    LogCapture log;
    ReportUnreadableRenderingCommand(reader, "Frame effects");
    ReportUnreadableRenderingCommand(reader, "Frame effects");
    EXPECT_EQ(log.Count("Unknown RenderingCommandBuffer command: 99 (previous command: 21) in Frame effects"), 1);
}
} // namespace
