#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ClientRenderSurface;
class GpuProgram;
class GpuProgramParameters;
class ThreadedBuffer;
struct AsyncUploadRequest;
struct ImageView;

// Ids of the commands the device client records for the render-thread worker, from the operation list;
// an id the worker has no decoder for stops it.
enum class WorkerCommand : uint32_t
{
#define GFX_WORKER_COMMAND(Name, Id) Name = Id,
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_WORKER_COMMAND
};

// Display lists replayed from within display lists: the worker has this many replay levels.
constexpr int kMaxDisplayListDepth = 4;

// The first and last id of the command range.
constexpr uint32_t kFirstWorkerCommand = 10001;
constexpr uint32_t kLastWorkerCommand = 10180;

// The CPU fence after the given one, on both sides of the stream: 0 is never a fence, so after the
// largest value comes 1. Fences compare by their signed 32-bit difference.
constexpr uint32_t NextCPUFence(uint32_t fence)
{
    return fence == UINT32_MAX ? 1u : fence + 1u;
}

// Fixed payload records, laid out as the stream carries them: a record with an 8-byte field starts at an
// 8-aligned position, any other at the next 4-byte position.
struct UpdateBufferDataArgs
{
    ThreadedBuffer* buffer;
    int32_t usage;
    int32_t mode;
    uint64_t size;
    uint32_t flags;
    uint32_t hasData;
};
static_assert(sizeof(UpdateBufferDataArgs) == 32);

struct WriteBufferArgs
{
    ThreadedBuffer* buffer;
    uint64_t offset;
    uint64_t size;
};
static_assert(sizeof(WriteBufferArgs) == 24);

struct PresentFrameArgs
{
    uint8_t signal;
    uint8_t onWorker;
    uint8_t unused[2];
    int32_t frameNumber;
};
static_assert(sizeof(PresentFrameArgs) == 8);

static_assert(sizeof(VertexStreamSource) == 16);
// A stream source as the client writes it: the buffer, then the stride and the record's padding as one
// 8-byte cell holding the stride in its low half (zero padding, and one store fewer).
struct VertexStreamCells
{
    GfxBuffer* buffer;
    uint64_t stride;
};
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(VertexStreamCells) == sizeof(VertexStreamSource) &&
              alignof(VertexStreamCells) == alignof(VertexStreamSource) &&
              offsetof(VertexStreamCells, stride) == offsetof(VertexStreamSource, stride));
static_assert(sizeof(DrawBuffersRange) == 32);

// The usual draw, one stream and one range whose reserved cell is 0, as the caller's fields in 4-byte
// cells: with its id one 64-byte piece, written in four 16-byte stores with nothing computed but its end.
#pragma pack(push, 4)
struct DrawBuffersSingleArgs
{
    uint32_t channelMask;
    ThreadedBuffer* indexBuffer;
    GfxBuffer* streamBuffer;
    VertexDeclaration* declaration;
    uint32_t stride;
    // The range without its reserved cell.
    uint32_t range[7];
};
#pragma pack(pop)
static_assert(sizeof(DrawBuffersSingleArgs) + sizeof(uint32_t) == 64 && alignof(DrawBuffersSingleArgs) == 4);
static_assert(offsetof(DrawBuffersSingleArgs, streamBuffer) == 12 && offsetof(DrawBuffersSingleArgs, stride) == 28 &&
              offsetof(DrawBuffersRange, reserved) == sizeof(DrawBuffersSingleArgs::range));

struct ImmediateTexCoordArgs
{
    int32_t unit;
    float x;
    float y;
    float z;
};
static_assert(sizeof(ImmediateTexCoordArgs) == 16);

// A texture's sampling after the texture; the cell before the compare mode is read by no device and
// written as 0.
struct TextureSamplingCells
{
    int32_t dimension;
    int32_t filter;
    int32_t wrap;
    int32_t anisotropy;
    float mipBias;
    uint8_t hasMipMaps;
    uint8_t padding[3];
    int32_t ignored;
    int32_t compareMode;
};
static_assert(sizeof(TextureSamplingCells) == 32);

// The programs and parameters of the six stages; then, for each stage with a program, its value count
// in bytes and the values inline.
struct ShaderStagesArgs
{
    GpuProgram* programs[kShaderStageCount];
    const GpuProgramParameters* parameters[kShaderStageCount];
};
static_assert(sizeof(ShaderStagesArgs) == 96);

// The cube upload's record is 32-bit words only, so it starts at the next 4-byte position. It is followed
// by the data block of dataSize bytes, only its address when the upload flags hold
// kUploadDataByReference. The worker stores the device's answer (1 uploaded) where result points and replies; a
// captured upload has no one waiting and carries null.
struct UploadTextureCubeArgs
{
    int32_t texture;
    int32_t dataSize;
    int32_t faceDataSize;
    int32_t size;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
    uint8_t* result;
};
static_assert(sizeof(UploadTextureCubeArgs) == 40);

// The faces of each cube of a cube array.
constexpr int32_t kCubeArrayFaces = 6;

// The worker stores the concrete device's back-buffer records into the two handles afterwards.
struct SetActiveContextArgs
{
    void* nativeContext;
    ClientRenderSurface* backBufferColor;
    ClientRenderSurface* backBufferDepth;
};
static_assert(sizeof(SetActiveContextArgs) == 24);

struct Matrix16
{
    float values[16];
};
static_assert(sizeof(Matrix16) == 64);

static_assert(sizeof(RenderTargetSetup) == 112);
static_assert(sizeof(TextureBinding) == 12);

// A dynamic chunk: the render thread's buffer files it under the same handle. Followed by the vertex bytes
// and, with indices, the index bytes, both streamed.
struct DynamicVBOChunkArgs
{
    uint32_t stride;
    uint32_t vertexCount;
    uint32_t indexCount;
    int32_t topology;
    DynamicVBOChunkHandle chunk;
};
static_assert(sizeof(DynamicVBOChunkArgs) == 40);

// Followed by rangeCount ChunkDrawRange records.
struct DynamicVBODrawArgs
{
    int32_t channelMask;
    int32_t value;
    VertexDeclaration* declaration;
    DynamicVBOChunkHandle chunk;
    int32_t rangeCount;
};
static_assert(sizeof(DynamicVBODrawArgs) == 48);

// Followed by count 48-byte GeometryJob records whose buffers are client handles.
static_assert(sizeof(GeometryJob) == 48);

struct AsyncUploadSettingsArgs
{
    int32_t timeSliceMs;
    int32_t bufferSizeMB;
    uint32_t awaitedTexture;
};
static_assert(sizeof(AsyncUploadSettingsArgs) == 12);
