#pragma once
#include <cstddef>
#include <cstdint>

// The commands a rendering command buffer carries, by the kind value its stream stores.
enum RenderingCommandKind : uint32_t
{
    kRenderCommandDrawRenderer = 0,
    kRenderCommandDrawMesh = 1,
    kRenderCommandDrawProcedural = 2,
    kRenderCommandDrawProceduralIndirect = 3,
    kRenderCommandDrawMeshInstanced = 4,
    kRenderCommandSetRenderTarget = 5,
    kRenderCommandSetRenderTargets = 6,
    kRenderCommandBlit = 7,
    kRenderCommandClearRenderTarget = 8,
    kRenderCommandGetTemporaryRenderTarget = 9,
    kRenderCommandReleaseTemporaryRenderTarget = 10,
    kRenderCommandSetGlobalFloat = 11,
    kRenderCommandSetGlobalVector = 12,
    kRenderCommandSetGlobalMatrix = 13,
    kRenderCommandSetGlobalTexture = 14,
    kRenderCommandSetGlobalBuffer = 15,
    kRenderCommandSetGlobalFloatArray = 16,
    kRenderCommandSetGlobalVectorArray = 17,
    kRenderCommandSetGlobalMatrixArray = 18,
    kRenderCommandSetShadowSamplingMode = 19,
    kRenderCommandIssuePluginEvent = 20,
    kRenderCommandKindCount = 21,
};

// The previous kind that messages name for a stream's first command: one past the last kind.
constexpr int32_t kNoPreviousRenderCommand = 21;
constexpr uint32_t kMaxRenderCommandColorTargets = 8;

// One command as the stream holds it: its record can be written, since preparation fills fields in it.
struct RenderingCommandView
{
    RenderingCommandKind kind;
    uint8_t* record;
    uint32_t size;
};

// Walks a command stream: each command a 4-aligned u32 kind, then its record at the record's own
// alignment (8 for records holding pointers, else 4), the next command after it. The stream comes from
// a recorder outside the engine, so nothing in it is trusted: a command whose kind is unknown, whose
// record or array does not end inside the stream, that names more than eight colour targets, or whose
// property sheet index is outside the buffer's sheets stops the walk as unreadable. The stream's storage
// must be aligned to 8 bytes.
class RenderingCommandReader
{
public:
    RenderingCommandReader(uint8_t* stream, size_t length, uint32_t propertySheetCount)
        : m_Stream(stream), m_Length(length), m_SheetCount(propertySheetCount)
    {
    }

    // The next command; false at the end of the stream or at an unreadable command (Failed then).
    bool Next(RenderingCommandView& command);

    bool Failed() const { return m_Failed; }
    // The unreadable command's stored kind and the one before it (kNoPreviousRenderCommand for the first).
    int32_t GetFailedKind() const { return m_FailedKind; }
    int32_t GetPreviousKind() const { return m_PreviousKind; }

private:
    bool Fail(uint32_t kind);
    bool SheetIndexIsValid(const uint8_t* record, uint32_t offset, bool noneAllowed) const;

    uint8_t* m_Stream;
    size_t m_Length;
    uint32_t m_SheetCount;
    size_t m_Position = 0;
    int32_t m_PreviousKind = kNoPreviousRenderCommand;
    int32_t m_FailedKind = 0;
    bool m_Failed = false;
};

// "Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s", once per text, for the
// reader's unreadable command in the named buffer.
void ReportUnreadableRenderingCommand(const RenderingCommandReader& reader, const char* bufferName);
