#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/ClientStateObject.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/GfxStreamCodec.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"
#include "Runtime/GfxDevice/threaded/tests/RecordingDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
uint32_t WordAt(const ThreadedRingBuffer& stream, uint32_t offset)
{
    uint32_t word = 0;
    std::memcpy(&word, static_cast<const uint8_t*>(stream.GetBuffer()) + offset, sizeof(word));
    return word;
}

struct FormatCase
{
    const char* name;
    // Written after one leading 4-byte word, so every 8-byte field starts at a position that is 4 mod 8.
    std::function<void(GfxCommandWriter&)> write;
    uint32_t totalBytes;
    // (offset, 32-bit word) pairs the stream must hold.
    std::vector<std::pair<uint32_t, uint32_t>> words;
};

auto* const kBuffer = reinterpret_cast<ThreadedBuffer*>(uintptr_t{0x1122334455667788});
auto* const kSurface = reinterpret_cast<ClientRenderSurface*>(uintptr_t{0x0000000a0000000b});

void FillJobForLayout(void*) {}

const uint8_t kBlockBytes[3] = {1, 2, 3};

// An operation written by the generic encoder the client runs for it.
template <auto Operation, class... Arguments>
void Encode(GfxCommandWriter& writer, WorkerCommand command, const Arguments&... arguments)
{
    GfxOperationEncoder<Operation>{writer, command, false, "Encode"}(arguments...);
}

// Each case is written after one leading 4-byte word into a capturing stream of its own.
void ExpectLayouts(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ThreadedRingBuffer stream;
        ASSERT_TRUE(stream.Create(ThreadedRingBuffer::kModeGrowable, 0));
        // Capturing: the growable stream's size changes as it grows, so nothing is streamed by size.
        GfxCommandWriter writer(stream, true);
        writer.Write(uint32_t{0xfeedface});
        c.write(writer);
        EXPECT_EQ(stream.GetCurrentSize(), c.totalBytes);
        for (const auto& [offset, word] : c.words)
            EXPECT_EQ(WordAt(stream, offset), word) << "at offset " << offset;
    }
}
} // namespace

TEST(CommandStreamFormat, FrameCommandsAndCellsLandAtTheirAlignedOffsets)
{
    ExpectLayouts({
        {"clear target: a 28-byte record of 32-bit fields right after the id",
         [](GfxCommandWriter& w)
         {
             const float color[4] = {1.0f, 0, 0, 0};
             Encode<&GfxDevice::ClearTarget>(w, WorkerCommand::ClearTarget, 7u, color, 0.5f, 3);
         },
         36,
         {{4, 10004}, {8, 7}, {12, 0x3f800000}, {28, 0x3f000000}, {32, 3}}},
        {"present: 8 bytes at the next 4-byte position, then the worker's value",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::PresentFrame);
             w.Write(PresentFrameArgs{1, 1, {0, 0}, 9});
             w.Write(int32_t{42});
         },
         20,
         {{4, 10083}, {8, 0x0101}, {12, 9}, {16, 42}}},
        {"immediate begin: the topology, whether a channel mask follows, then the mask",
         [](GfxCommandWriter& w)
         {
             const uint32_t channels = 0x15;
             Encode<&GfxDevice::ImmediateBegin>(w, WorkerCommand::ImmediateBegin, kPrimitiveQuads, &channels);
             Encode<&GfxDevice::ImmediateBegin>(w, WorkerCommand::ImmediateBegin, kPrimitiveLines,
                                                static_cast<const uint32_t*>(nullptr));
         },
         32,
         {{4, 10093},
          {8, uint32_t(kPrimitiveQuads)},
          {12, 1},
          {16, 0x15},
          {20, 10093},
          {24, uint32_t(kPrimitiveLines)},
          {28, 0}}},
        {"byte in a 4-byte cell",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::SetUserCullFlip);
             w.WriteByteCell(1);
         },
         12,
         {{4, 10026}, {8, 1}}},
        {"pointer then a byte cell: a 4-byte gap before the pointer",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::AllocRenderSurface);
             w.Write(kSurface);
             w.WriteByteCell(1);
         },
         20,
         {{4, 10127}, {8, 0xb}, {12, 0xa}, {16, 1}}},
        {"stereo notification: two words right after the id",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::NotifyStereoDevice);
             w.Write(int32_t{3});
             w.Write(int32_t{-4});
         },
         16,
         {{4, 10170}, {8, 3}, {12, 0xfffffffc}}},
        {"resource label: the object at 8, the length with the zero, then the zero-terminated name",
         [](GfxCommandWriter& w)
         {
             Encode<&GfxDevice::SetResourceDebugLabel>(w, WorkerCommand::SetResourceDebugLabel,
                                                       reinterpret_cast<GpuProgram*>(kBuffer), "sky");
         },
         24,
         {{4, 10177}, {8, 0x55667788}, {12, 0x11223344}, {16, 4}, {20, 0x796b73}}},
    });
}

TEST(CommandStreamFormat, StateAndShaderPayloadsLandAtTheirAlignedOffsets)
{
    ExpectLayouts({
        {"stencil state: the handle at the next 8-byte position, then the reference; a gap when the id ends on 4",
         [](GfxCommandWriter& w)
         {
             const auto* state = reinterpret_cast<const DeviceStencilState*>(kBuffer);
             w.WriteCommand(WorkerCommand::SetStencilState);
             w.Write(state);
             w.Write(int32_t{3});
             w.WriteCommand(WorkerCommand::DisableScissor);
             w.WriteCommand(WorkerCommand::SetStencilState);
             w.Write(state);
             w.Write(int32_t{3});
         },
         44,
         {{4, 10015},
          {8, 0x55667788},
          {12, 0x11223344},
          {16, 3},
          {20, 10031},
          {24, 10015},
          {32, 0x55667788},
          {36, 0x11223344},
          {40, 3}}},
        {"state creation: the handle alone; viewport and scissor: four 32-bit words right after the id",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::CreateBlendState);
             w.Write(reinterpret_cast<ClientBlendState*>(kSurface));
             w.WriteCommand(WorkerCommand::SetViewport);
             w.Write(RectInt{1, 2, 3, 4});
             w.WriteCommand(WorkerCommand::SetScissorRect);
             w.Write(RectInt{5, 6, 7, 8});
         },
         56,
         {{4, 10009}, {8, 0xb}, {12, 0xa}, {16, 10027}, {20, 1}, {32, 4}, {36, 10030}, {40, 5}, {52, 8}}},
        {"sRGB writes and wireframe: a 32-bit boolean each",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::SetSRGBWrite);
             w.Write(uint32_t{1});
             w.WriteCommand(WorkerCommand::SetWireframe);
             w.Write(uint32_t{1});
         },
         20,
         {{4, 10017}, {8, 1}, {12, 10107}, {16, 1}}},
        {"shader stages: 96 bytes at 8, then a stage's value count and its values",
         [&](GfxCommandWriter& w)
         {
             ShaderStagesArgs stages{};
             stages.programs[1] = reinterpret_cast<GpuProgram*>(kBuffer);
             w.WriteCommand(WorkerCommand::SetShadersThreadable);
             w.Write(stages);
             w.Write(uint32_t{3});
             w.WriteInline(kBlockBytes, 3);
         },
         112,
         {{4, 10036}, {16, 0x55667788}, {20, 0x11223344}, {56, 0}, {104, 3}, {108, 0x030201}}},
    });
}

TEST(CommandStreamFormat, BufferPayloadsLandAtTheirAlignedOffsets)
{
    ExpectLayouts({
        {"buffer data: the record holding a pointer skips to 8, the inline block is padded to 4",
         [&](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::UpdateBufferData);
             w.Write(UpdateBufferDataArgs{kBuffer, 1, 2, 3, 0, 1});
             w.WriteBlock(kBlockBytes, 3);
         },
         44,
         {{4, 10112},
          {8, 0x55667788},
          {12, 0x11223344},
          {16, 1},
          {20, 2},
          {24, 3},
          {28, 0},
          {32, 0},
          {36, 1},
          {40, 0x030201}}},
        {"by-pointer block: only the 8-aligned pointer",
         [&](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::UpdateBufferData);
             w.Write(UpdateBufferDataArgs{kBuffer, 0, 0, 3, 1, 1});
             w.WriteBlock(kBuffer, 3, true);
         },
         48,
         {{40, 0x55667788}, {44, 0x11223344}}},
        {"write buffer: pointer and two 64-bit values, 24 bytes at 8",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::WriteBuffer);
             w.Write(WriteBufferArgs{kBuffer, 5, 6});
         },
         32,
         {{4, 10113}, {16, 5}, {20, 0}, {24, 6}, {28, 0}}},
        {"4097 bytes captured: the data's record, then the bytes inline, padded with zeros",
         [](GfxCommandWriter& w)
         {
             std::vector<uint8_t> data(4097, 0xab);
             Encode<&GfxDevice::SetComputeBufferData>(w, WorkerCommand::SetComputeBufferData, int32_t{2},
                                                      GfxBulkData{data.data(), 4097});
         },
         4148,
         {{4, 10143}, {8, 2}, {16, 4097}, {20, 0}, {24, 0}, {48, 0xabababab}, {4140, 0xabababab}, {4144, 0xab}}},
    });
}

TEST(CommandStreamFormat, DynamicChunkAndBatchPayloadsLandAtTheirAlignedOffsets)
{
    ExpectLayouts({
        {"dynamic chunk: four 32-bit counts and the 24-byte chunk record, 40 bytes at 8",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::DynamicVBOChunk);
             w.Write(DynamicVBOChunkArgs{
                 88, 3, 6, kPrimitiveQuads, {kBuffer, reinterpret_cast<uint16_t*>(kSurface), 7, 0x80000003u}});
         },
         48,
         {{4, 10116},
          {8, 88},
          {12, 3},
          {16, 6},
          {20, 2},
          {24, 0x55667788},
          {28, 0x11223344},
          {32, 0xb},
          {40, 7},
          {44, 0x80000003u}}},
        {"dynamic draw: 48 bytes at 8, then five words a range, the vertex start in bytes",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::DynamicVBODraw);
             w.Write(DynamicVBODrawArgs{
                 0x5, 0x7, reinterpret_cast<VertexDeclaration*>(kBuffer), {nullptr, nullptr, 7, 3}, 1});
             w.Write(ChunkDrawRange{20, 40, 3, 12, 3});
         },
         76,
         {{4, 10117},
          {8, 5},
          {12, 7},
          {16, 0x55667788},
          {20, 0x11223344},
          {40, 7},
          {44, 3},
          {48, 1},
          {56, 20},
          {60, 40},
          {64, 3},
          {68, 12},
          {72, 3}}},
        {"dynamic batch begin: the draw record after its presence cell, the declaration at 24",
         [](GfxCommandWriter& w)
         {
             const uint32_t drawRecord = 0x15;
             Encode<&GfxDevice::BeginDynamicBatch>(w, WorkerCommand::BeginDynamicBatch, &drawRecord, 0x3u, int32_t{12},
                                                   reinterpret_cast<VertexDeclaration*>(kBuffer), int32_t{8},
                                                   int32_t{12}, kPrimitiveQuads);
         },
         44,
         {{4, 10045},
          {8, 1},
          {12, 0x15},
          {16, 3},
          {20, 12},
          {24, 0x55667788},
          {28, 0x11223344},
          {32, 8},
          {36, 12},
          {40, 2}}},
        {"dynamic batch geometry: the matrix at 8, the 80-byte source at 72, the counts, the indices at 160",
         [](GfxCommandWriter& w)
         {
             Matrix4x4f matrix;
             matrix.MakeIdentity();
             BatchVertexSource source{};
             source.strides[0] = 12;
             Encode<&GfxDevice::AddDynamicBatchGeometry>(w, WorkerCommand::AddDynamicBatchGeometry, matrix, source,
                                                         int32_t{4}, int32_t{5},
                                                         reinterpret_cast<const uint16_t*>(kSurface), int32_t{6});
             Encode<&GfxDevice::EndDynamicBatch>(w, WorkerCommand::EndDynamicBatch, uint32_t{1});
         },
         180,
         {{4, 10046},
          {8, 0x3f800000},
          {104, 12},
          {152, 4},
          {156, 5},
          {160, 0xb},
          {164, 0xa},
          {168, 6},
          {172, 10047},
          {176, 1}}},
    });
}

TEST(CommandStreamFormat, GeometryJobPayloadsLandAtTheirAlignedOffsets)
{
    ExpectLayouts({
        {"geometry jobs: the function at 8, the count, then 48-byte records at 8 with the fence first",
         [](GfxCommandWriter& w)
         {
             GeometryJob job{0x01000003u, nullptr, kBuffer, 16, 32, nullptr, 4, 8};
             Encode<&GfxDevice::ScheduleGeometryJobs>(w, WorkerCommand::ScheduleGeometryJobs,
                                                      JobFunction{&FillJobForLayout}, &job, int32_t{1});
         },
         72,
         {{4, 10042},
          {16, 1},
          {24, 0x01000003u},
          {40, 0x55667788},
          {44, 0x11223344},
          {48, 16},
          {52, 32},
          {64, 4},
          {68, 8}}},
        {"dynamic geometry jobs: two functions, the set, the count, the topology, then the chunk record at 40",
         [](GfxCommandWriter& w)
         {
             DynamicVBOChunkHandle chunk{nullptr, nullptr, 9, 4};
             Encode<&GfxDevice::ScheduleDynamicGeometryJobs>(
                 w, WorkerCommand::ScheduleDynamicGeometryJobs, JobForEachFunction{nullptr},
                 JobCompletionFunction{nullptr}, reinterpret_cast<DynamicGeometryJobSet*>(kBuffer), int32_t{3},
                 GfxPrimitiveType(1), &chunk);
         },
         64,
         {{4, 10043}, {24, 0x55667788}, {28, 0x11223344}, {32, 3}, {36, 1}, {56, 9}, {60, 4}}},
        {"end of a geometry job: the slot alone; the end of all: nothing",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::EndGeometryJob);
             w.Write(uint32_t{3});
             w.WriteCommand(WorkerCommand::EndAllGeometryJobs);
         },
         16,
         {{4, 10041}, {8, 3}, {12, 10040}}},
    });
}

TEST(CommandStreamFormat, TextureUploadPayloadsLandAtTheirAlignedOffsets)
{
    ExpectLayouts({
        {"2D upload by reference: the texture, then at 16 the address, the size and eight words, the flags the "
         "sixth",
         [](GfxCommandWriter& w)
         {
             Encode<&GfxDevice::UploadTexture2D>(w, WorkerCommand::UploadTexture2D, TextureID(31),
                                                 TextureUpload2DDesc{TextureDimension(2),
                                                                     reinterpret_cast<const uint8_t*>(kBuffer), 64, 4,
                                                                     4, 4, 3, kUploadDataByReference, 5, 1});
         },
         64,
         {{4, 10069},
          {8, 31},
          {16, 0x55667788},
          {20, 0x11223344},
          {24, 64},
          {32, 2},
          {48, 3},
          {52, 1},
          {56, 5},
          {60, 1}}},
        {"2D upload copied: no address, then the data inline after the fields",
         [](GfxCommandWriter& w)
         {
             Encode<&GfxDevice::UploadTexture2D>(
                 w, WorkerCommand::UploadTexture2D, TextureID(31),
                 TextureUpload2DDesc{TextureDimension(2), kBlockBytes, 3, 1, 1, 4, 1, 0, 0, 0});
         },
         68,
         {{4, 10069}, {8, 31}, {16, 0}, {20, 0}, {24, 3}, {52, 0}, {64, 0x030201}}},
        {"sub-image upload: the texture, the data's 32-byte record at 16 (its size, no address), seven words, "
         "then the data inline",
         [&](GfxCommandWriter& w)
         {
             Encode<&GfxDevice::UploadTextureSubData2D>(w, WorkerCommand::UploadTextureSubData2D, TextureID(31),
                                                        GfxBulkData{kBlockBytes, 3}, 1, 2, 3, 4, 5, 6, 1);
         },
         80,
         {{4, 10070}, {8, 31}, {16, 3}, {20, 0}, {24, 0}, {28, 0}, {48, 1}, {68, 6}, {72, 1}, {76, 0x030201}}},
        {"cube upload: eight words, the flags the seventh, then where the answer goes",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::UploadTextureCube);
             w.Write(UploadTextureCubeArgs{33, 96, 16, 2, 4, 1, kUploadDataByReference, 1,
                                           reinterpret_cast<uint8_t*>(uintptr_t{0x1122334455667788})});
         },
         48,
         {{4, 10071}, {12, 96}, {16, 16}, {32, 1}, {36, 1}, {40, 0x55667788}, {44, 0x11223344}}},
        {"volume upload with a release, captured: the data copied inline all the same, the release not kept",
         [](GfxCommandWriter& w)
         {
             Encode<&GfxDevice::UploadTexture3D>(w, WorkerCommand::UploadTexture3D, TextureID(35),
                                                 GfxBulkData{kBlockBytes, 3, [](const void*, uint64_t, void*) {}, &w},
                                                 2, 2, 4, 4, 1, 0u);
         },
         76,
         {{4, 10072}, {8, 35}, {16, 3}, {24, 0}, {32, 0}, {36, 0}, {40, 0}, {44, 0}, {48, 2}, {64, 1}, {72, 0x030201}}},
        {"2D and cube array uploads: the texture, the data's record at 16, the element size at 48, then the "
         "words, the data after each",
         [](GfxCommandWriter& w)
         {
             Encode<&GfxDevice::UploadTexture2DArray>(w, WorkerCommand::UploadTexture2DArray, TextureID(41),
                                                      GfxBulkData{kBlockBytes, 3}, int64_t{1}, 2, 2, 3, 4, 2, 5u);
             Encode<&GfxDevice::UploadTextureCubeArray>(w, WorkerCommand::UploadTextureCubeArray, TextureID(43),
                                                        GfxBulkData{kBlockBytes, 3}, int64_t{0}, 2, 1, 4, 1, 6u);
         },
         160,
         {{4, 10073},
          {8, 41},
          {16, 3},
          {48, 1},
          {52, 0},
          {56, 2},
          {64, 3},
          {76, 5},
          {80, 0x030201},
          {84, 10074},
          {88, 43},
          {96, 3},
          {128, 0},
          {136, 2},
          {140, 1},
          {152, 6},
          {156, 0x030201}}},
        {"upload settings: three words; upload of a texture: the id right after the id, then the request and "
         "the counter at 8, then the buffer size",
         [](GfxCommandWriter& w)
         {
             w.WriteCommand(WorkerCommand::SetAsyncUploadSettings);
             w.Write(AsyncUploadSettingsArgs{2, 16, 44});
             Encode<&GfxDevice::AsyncUploadTexture>(w, WorkerCommand::AsyncUploadTexture, uint32_t{44},
                                                    reinterpret_cast<AsyncUploadRequest*>(kBuffer), int32_t{3},
                                                    int32_t{8});
         },
         48,
         {{4, 10179}, {8, 2}, {12, 16}, {16, 44}, {20, 10180}, {24, 44}, {32, 0x55667788}, {40, 3}, {44, 8}}},
    });
}

TEST(CommandStreamFormat, SamplingCopyAndSurfaceTransferPayloadsLandAtTheirAlignedOffsets)
{
    ExpectLayouts({
        {"sampling parameters: nine 4-byte cells, the mip-map flag a byte in its cell",
         [](GfxCommandWriter& w)
         {
             Encode<&GfxDevice::SetTextureSamplingParams>(
                 w, WorkerCommand::SetTextureSamplingParams, TextureID(31),
                 TextureSamplingDesc{TextureDimension(4), TextureFilterMode(2), 1, 8, 1.0f, true, 2});
         },
         44,
         {{4, 10033}, {8, 31}, {12, 4}, {24, 8}, {28, 0x3f800000}, {32, 1}, {36, 0}, {40, 2}}},
        {"element and region copies: six and twelve words after their ids",
         [](GfxCommandWriter& w)
         {
             Encode<&GfxDevice::CopyTextureElement>(w, WorkerCommand::CopyTextureElement, TextureID(31), 1, 2,
                                                    TextureID(33), 3, 4);
             Encode<&GfxDevice::CopyTextureRegion>(w, WorkerCommand::CopyTextureRegion, TextureID(31), 1, 2, 3, 4, 5, 6,
                                                   TextureID(33), 7, 8, 9, 10);
         },
         84,
         {{4, 10079}, {8, 31}, {20, 33}, {28, 4}, {32, 10080}, {64, 33}, {80, 10}}},
        {"surface resolve and discard: 8-aligned surface handles",
         [](GfxCommandWriter& w)
         {
             auto* surface = reinterpret_cast<RenderSurfaceBase*>(kSurface);
             Encode<&GfxDevice::ResolveColorSurface>(w, WorkerCommand::ResolveColorSurface, surface,
                                                     static_cast<RenderSurfaceBase*>(nullptr));
             Encode<&GfxDevice::DiscardSurfaceContents>(w, WorkerCommand::DiscardSurfaceContents, surface);
         },
         40,
         {{4, 10062}, {8, 0xb}, {12, 0xa}, {16, 0}, {20, 0}, {24, 10060}, {32, 0xb}, {36, 0xa}}},
        {"image read-back: the answer's address at 8, the caller's image at 16, then six words",
         [](GfxCommandWriter& w)
         {
             GfxOperationEncoder<&GfxDevice::ReadbackImage>{w, WorkerCommand::ReadbackImage, false, "Encode"}.Reply(
                 reinterpret_cast<bool*>(kSurface), *reinterpret_cast<const ImageView*>(kBuffer), 1, 2, 3, 4, 5, 6);
         },
         48,
         {{4, 10096}, {8, 0xb}, {12, 0xa}, {16, 0x55667788}, {20, 0x11223344}, {24, 1}, {44, 6}}},
        {"grab into a render texture: the answer's address at 8, two surface handles, then four words",
         [](GfxCommandWriter& w)
         {
             GfxOperationEncoder<&GfxDevice::GrabIntoRenderTexture>{w, WorkerCommand::GrabIntoRenderTexture, false,
                                                                    "Encode"}
                 .Reply(reinterpret_cast<bool*>(kBuffer), reinterpret_cast<RenderSurfaceBase*>(kSurface),
                        static_cast<RenderSurfaceBase*>(nullptr), 1, 2, 3, 4);
         },
         48,
         {{4, 10097}, {8, 0x55667788}, {12, 0x11223344}, {16, 0xb}, {24, 0}, {32, 1}, {44, 4}}},
    });
}

// An inline block holds its bytes and zeros up to the next 4-byte boundary whether its command is placed
// whole or field by field, at every size around the ways a block is copied (overlapping pieces up to 64
// bytes, 16-byte pieces and cells beyond, a partial last cell).
TEST(CommandStreamFormat, InlineBlocksHoldTheirBytesAndZeroPaddingPlacedWholeOrFieldByField)
{
    std::vector<uint8_t> source(80);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(0xa0 + i);
    for (uint32_t size = 0; size <= 76; ++size)
    {
        SCOPED_TRACE(size);
        std::vector<uint8_t> expected(source.begin(), source.begin() + size);
        expected.resize((size + 3u) & ~3u, 0);
        for (const bool whole : {true, false})
        {
            ThreadedRingBuffer stream;
            // Room for the whole block from the start, so that only the field-by-field case grows.
            ASSERT_TRUE(stream.Create(ThreadedRingBuffer::kModeGrowable, 256));
            GfxCommandWriter writer(stream, true);
            writer.Write(uint32_t{0xfeedface});
            if (whole)
                writer.WriteFields([&](auto& out) { out.WriteInline(source.data(), size); });
            else
                writer.WriteInline(source.data(), size);
            ASSERT_EQ(stream.GetCurrentSize(), 4 + expected.size()) << (whole ? "whole" : "field by field");
            const auto* bytes = static_cast<const uint8_t*>(stream.GetBuffer()) + 4;
            EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + expected.size()), expected)
                << (whole ? "whole" : "field by field");
        }
    }
}

// A value the stream has no room for, as in a capture that cannot grow, is reported and written nowhere.
TEST(CommandStreamFormat, AValueTheStreamCannotHoldIsRefused)
{
    uint32_t memory = 0x55555555u;
    ThreadedRingBuffer stream;
    stream.CreateReadOnly(&memory, sizeof(memory));
    GfxCommandWriter writer(stream, true);
    LogCapture log;
    writer.Write(uint64_t{1});
    writer.Write(DynamicVBOChunkHandle{nullptr, nullptr, 9, 4});
    EXPECT_EQ(log.Count("can never fit into a buffer of 4 bytes"), 2);
    EXPECT_EQ(memory, 0x55555555u);
}

TEST(CommandStreamFormat, BlocksAboveHalfTheRingAreStreamedAndNeverWhileCapturing)
{
    ThreadedRingBuffer ring;
    ASSERT_TRUE(ring.Create(ThreadedRingBuffer::kModeThreaded, 1u << 16));
    GfxCommandWriter writer(ring);
    EXPECT_FALSE(writer.IsStreamed(1u << 15));
    EXPECT_TRUE(writer.IsStreamed((1u << 15) + 1));
    GfxCommandWriter capture(ring, true);
    EXPECT_FALSE(capture.IsStreamed((1u << 15) + 1));
}

namespace
{
// A worker without a thread reading what a writer put into a growable stream.
class WorkerStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestGfxDevice::Calls().clear();
        ASSERT_TRUE(recorded.Create(ThreadedRingBuffer::kModeGrowable, 0));
        ASSERT_TRUE(worker.StartDevice(new RecordingDevice(), false));
    }
    // Executes everything written so far, less the last cut bytes; false when the worker refused a command.
    bool Replay(int commands, uint32_t cut = 0)
    {
        replay.CreateReadOnly(recorded.GetBuffer(), recorded.GetCurrentSize() - cut);
        for (int i = 0; i < commands; ++i)
            if (!worker.ExecuteNextCommand(replay))
                return false;
        return true;
    }

    ThreadedRingBuffer recorded;
    ThreadedRingBuffer replay;
    GfxCommandWriter writer{recorded, true};
    ThreadedRingBuffer unused;
    GfxDeviceWorker worker{unused};
};
} // namespace

TEST_F(WorkerStreamTest, UnknownIdsAreReportedWithTheLastCommandAndStopTheReader)
{
    for (uint32_t id : {10002u, 10000u, 10181u, 10166u})
    {
        SCOPED_TRACE(id);
        recorded.ResetPositions();
        writer.WriteCommand(WorkerCommand::BlendBarrier);
        writer.Write(id);
        writer.WriteCommand(WorkerCommand::BlendBarrier);
        LogCapture log;
        EXPECT_FALSE(Replay(3));
        EXPECT_EQ(log.Count("Gfx command not handled: " + std::to_string(id) + " (Last command: 10008)"), 1);
    }
}

TEST_F(WorkerStreamTest, ACommandWhoseDataEndsEarlyIsNotPerformedAndStopsTheReader)
{
    ThreadedBuffer proxy;
    const TextureBinding bindings[2] = {{0, 0, 11}, {1, 0, 12}};
    const uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t pixel[4] = {};
    bool answer = true;
    struct Case
    {
        const char* name;
        WorkerCommand command;
        std::function<void(GfxCommandWriter&)> write;
        uint32_t cut;
    };
    const Case cases[] = {
        {"a read-back without its destination", WorkerCommand::ReadbackPixels,
         [&](GfxCommandWriter& w)
         {
             w.Write(&answer);
             for (int32_t value : {0, 0, 1, 1})
                 w.Write(value);
             w.Write(pixel);
         },
         4},
        {"a proxy pointer without its last half", WorkerCommand::CreateVertexBuffer,
         [&](GfxCommandWriter& w) { w.Write(&proxy); }, 4},
        {"the count without all its bindings", WorkerCommand::SetTextures,
         [&](GfxCommandWriter& w)
         {
             w.Write(int32_t{1});
             w.Write(int32_t{2});
             w.WriteInline(bindings, sizeof(bindings));
         },
         12},
        {"a buffer write without its block", WorkerCommand::WriteBuffer,
         [&](GfxCommandWriter& w)
         {
             w.Write(WriteBufferArgs{&proxy, 0, 8});
             w.WriteBlock(block, 8);
         },
         8},
        {"compute data without all its block", WorkerCommand::SetComputeBufferData,
         [&](GfxCommandWriter& w)
         {
             w.Write(int32_t{2});
             w.Write(GfxBulkDataCells{8, nullptr, nullptr, nullptr});
             w.WriteBlock(block, 8);
         },
         4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recorded.ResetPositions();
        TestGfxDevice::Calls().clear();
        writer.WriteCommand(c.command);
        c.write(writer);
        LogCapture log;
        EXPECT_FALSE(Replay(1, c.cut));
        EXPECT_EQ(log.Count("Gfx command " + std::to_string(static_cast<uint32_t>(c.command)) +
                            " is cut short: its data is not in the stream"),
                  1);
        EXPECT_TRUE(TestGfxDevice::Calls().empty()) << TestGfxDevice::Calls().front();
        EXPECT_EQ(proxy.real, nullptr);
        EXPECT_TRUE(answer) << "no answer stored";
    }
}

TEST_F(WorkerStreamTest, BulkDataHandedOverInACommandCutShortIsReleasedOnce)
{
    static int releases = 0;
    releases = 0;
    const uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    writer.WriteCommand(WorkerCommand::UploadTexture3D);
    writer.Write(int32_t{35});
    writer.Write(GfxBulkDataCells{8, block, [](const void*, uint64_t, void*) { ++releases; }, nullptr});
    for (int32_t value : {2, 2, 2, 4, 1})
        writer.Write(value);
    writer.Write(uint32_t{0});
    LogCapture log;
    EXPECT_FALSE(Replay(1, 8));
    EXPECT_EQ(log.Count("is cut short"), 1);
    EXPECT_TRUE(TestGfxDevice::Calls().empty()) << TestGfxDevice::Calls().front();
    EXPECT_EQ(releases, 1);
}

TEST_F(WorkerStreamTest, BufferWritesOutOfRangeAreRefusedAndTheStreamStaysInStep)
{
    ThreadedBuffer proxy;
    const std::vector<uint8_t> data(64, 7);
    // As large as the largest write below, refused or not.
    const std::vector<uint8_t> source(65, 9);
    writer.WriteCommand(WorkerCommand::CreateVertexBuffer);
    writer.Write(&proxy);
    writer.WriteCommand(WorkerCommand::UpdateBufferData);
    writer.Write(UpdateBufferDataArgs{&proxy, 0, 0, 64, 0, 1});
    writer.WriteBlock(data.data(), 64);
    struct Range
    {
        uint64_t offset, size;
    };
    // Refused: past the end, the offset alone, the size alone; accepted: an empty write at the end.
    for (Range range : {Range{62, 4}, Range{65, 0}, Range{0, 65}, Range{64, 0}, Range{60, 4}})
    {
        writer.WriteCommand(WorkerCommand::WriteBuffer);
        writer.Write(WriteBufferArgs{&proxy, range.offset, range.size});
        writer.WriteBlock(source.data(), static_cast<uint32_t>(range.size));
    }
    writer.WriteCommand(WorkerCommand::DeleteTexture);
    writer.Write(int32_t{77});
    LogCapture log;
    ASSERT_TRUE(Replay(8));
    EXPECT_EQ(log.Count("Illegal offset/size in BeginBufferWrite()"), 3);
    const auto& calls = TestGfxDevice::Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3].rfind("Write 0 ", 0), 0u);
    EXPECT_EQ(calls[calls.size() - 2].rfind("Write 4 ", 0), 0u);
    EXPECT_EQ(calls.back(), "DeleteTexture 77");
    worker.RealDevice()->DeleteBuffer(proxy.real);
}

TEST_F(WorkerStreamTest, FencesAdvanceByOneAndSkipZero)
{
    EXPECT_EQ(NextCPUFence(0xFFFFFFFEu), 0xFFFFFFFFu);
    EXPECT_EQ(NextCPUFence(0xFFFFFFFFu), 1u);
    writer.WriteCommand(WorkerCommand::InsertCPUFence);
    writer.WriteCommand(WorkerCommand::InsertCPUFence);
    ASSERT_TRUE(Replay(2));
    EXPECT_EQ(worker.CompletedFence(), 2u);
}
