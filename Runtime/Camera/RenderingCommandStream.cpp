#include "Runtime/Camera/RenderingCommandStream.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/ReportMessageOnce.h"

namespace renderingcommandstreamdetail
{
struct RecordShape
{
    uint32_t alignment;
    uint32_t size;
    // Bytes per element of the array that follows the fixed part, counted at byte 4; 0 for none.
    uint32_t elementSize;
};

constexpr RecordShape kShapes[kRenderCommandKindCount] = {
    {8, 40, 0}, {8, 104, 0}, {8, 104, 0}, {8, 104, 0}, {8, 40, 0}, {8, 32, 0}, {8, 272, 0},
    {8, 72, 0}, {4, 28, 0},  {8, 40, 0},  {4, 4, 0},   {4, 8, 0},  {4, 20, 0}, {4, 68, 0},
    {8, 24, 0}, {4, 8, 0},   {4, 8, 4},   {4, 8, 16},  {4, 8, 64}, {8, 24, 0}, {8, 16, 0},
};

// Where draw records keep their property sheet index.
constexpr uint32_t kDrawMeshSheetOffset = 76;
constexpr uint32_t kDrawProceduralSheetOffset = 84;
constexpr uint32_t kDrawMeshInstancedSheetOffset = 12;

constexpr size_t AlignUp(size_t n, size_t to)
{
    return (n + to - 1) & ~(to - 1);
}

uint32_t ReadU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
} // namespace renderingcommandstreamdetail

bool RenderingCommandReader::Fail(uint32_t kind)
{
    m_Failed = true;
    m_FailedKind = static_cast<int32_t>(kind);
    return false;
}

bool RenderingCommandReader::SheetIndexIsValid(const uint8_t* record, uint32_t offset, bool noneAllowed) const
{
    const int32_t index = static_cast<int32_t>(renderingcommandstreamdetail::ReadU32(record + offset));
    if (index == -1)
        return noneAllowed;
    return index >= 0 && static_cast<uint32_t>(index) < m_SheetCount;
}

bool RenderingCommandReader::Next(RenderingCommandView& command)
{
    using namespace renderingcommandstreamdetail;
    if (m_Failed)
        return false;
    const size_t start = AlignUp(m_Position, 4);
    if (start >= m_Length)
        return false;
    if (m_Length - start < 4)
        return Fail(kRenderCommandKindCount);
    const uint32_t kind = ReadU32(m_Stream + start);
    if (kind >= kRenderCommandKindCount)
        return Fail(kind);
    const RecordShape& shape = kShapes[kind];
    const size_t recordStart = AlignUp(start + 4, shape.alignment);
    if (recordStart > m_Length || m_Length - recordStart < shape.size)
        return Fail(kind);
    uint8_t* record = m_Stream + recordStart;
    size_t size = shape.size;
    if (shape.elementSize != 0)
    {
        const uint32_t count = ReadU32(record + 4);
        if (count > (m_Length - recordStart - shape.size) / shape.elementSize)
            return Fail(kind);
        size += size_t(count) * shape.elementSize;
    }
    bool valid = true;
    switch (kind)
    {
    case kRenderCommandDrawMesh:
        valid = SheetIndexIsValid(record, kDrawMeshSheetOffset, true);
        break;
    case kRenderCommandDrawProcedural:
    case kRenderCommandDrawProceduralIndirect:
        valid = SheetIndexIsValid(record, kDrawProceduralSheetOffset, true);
        break;
    case kRenderCommandDrawMeshInstanced:
        valid = SheetIndexIsValid(record, kDrawMeshInstancedSheetOffset, false);
        break;
    case kRenderCommandSetRenderTargets:
        valid = ReadU32(record) <= kMaxRenderCommandColorTargets;
        break;
    default:
        break;
    }
    if (!valid)
        return Fail(kind);
    command = {static_cast<RenderingCommandKind>(kind), record, static_cast<uint32_t>(size)};
    m_Position = recordStart + size;
    m_PreviousKind = static_cast<int32_t>(kind);
    return true;
}

void ReportUnreadableRenderingCommand(const RenderingCommandReader& reader, const char* bufferName)
{
    const std::string message =
        FormatToString("Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s",
                       reader.GetFailedKind(), reader.GetPreviousKind(), bufferName);
    ReportMessageOnce(message.c_str(), kLogError, 0);
}
