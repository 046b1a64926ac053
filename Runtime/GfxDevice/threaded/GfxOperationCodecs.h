#pragma once
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

#include "Runtime/GfxDevice/threaded/GfxBlockCodecs.h"
#include "Runtime/GfxDevice/threaded/GfxCodecHooks.h"

// The codecs of single operations: the arguments an operation streams its own way, the operation the worker
// performs it as, its shorter command and the handle its creation makes.

// A surface whose concrete record takes the client's description first: the client's record, then the
// description as it is when the call is recorded (the main thread goes on changing the record, its load and
// store actions among them, before the render thread gets to the command). The worker copies it into the
// concrete record before the device sees it, and skips the call when the surface has no concrete record.
struct GfxDecodedDescribedSurface
{
    ClientRenderSurface* proxy;
    RenderSurfaceBase description;
    operator RenderSurfaceBase*() const { return proxy != nullptr ? proxy->real : nullptr; }
};
struct GfxDescribedSurfaceCodec
{
    template <class Out> static void Write(Out& writer, RenderSurfaceBase* surface)
    {
        writer.Write(AsClientSurface(surface));
        writer.Write(*surface);
    }
    static GfxDecodedDescribedSurface Read(GfxCommandReader& reader)
    {
        ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
        return {proxy, reader.Read<RenderSurfaceBase>()};
    }
    static void Resolve(GfxDevice&, GfxDecodedDescribedSurface& surface)
    {
        if (RenderSurfaceBase* real = surface)
            std::memcpy(static_cast<void*>(real), &surface.description, sizeof(RenderSurfaceBase));
    }
    static bool SkipsCall(const GfxDecodedDescribedSurface& surface) { return surface == nullptr; }
};
// Storage the device could not make shows in both records' flags, as the client answered the call at once.
struct GfxSurfaceStorageCodec : GfxDescribedSurfaceCodec
{
    static void AfterCall(GfxDecodedDescribedSurface& surface, bool created)
    {
        if (created)
            return;
        surface.proxy->real->flags |= kSurfaceCreateNoStorage;
        surface.proxy->desc.flags |= kSurfaceCreateNoStorage;
    }
};
template <>
struct GfxArgumentCodec<&GfxDevice::CreateColorSurfaceStorage, 0, RenderSurfaceBase*> : GfxSurfaceStorageCodec
{
};
template <>
struct GfxArgumentCodec<&GfxDevice::CreateDepthSurfaceStorage, 0, RenderSurfaceBase*> : GfxSurfaceStorageCodec
{
};
template <> struct GfxArgumentCodec<&GfxDevice::AliasSurfaceTexture, 0, RenderSurfaceBase*> : GfxDescribedSurfaceCodec
{
};

// The constant buffers an end names, by the client's handles after their count: the worker passes the
// concrete ids and frees the handles, which no later command names (a capture of the end runs once).
struct GfxEndedConstantBuffersCodec : GfxRecordArrayCodec<ComputeConstantBufferId, GfxCountPlace::Before>
{
    static ComputeConstantBufferId* Read(GfxCommandReader&) { return nullptr; }
    static ComputeConstantBufferId* ReadRecords(GfxCommandReader& reader, int64_t count, ComputeConstantBufferId*)
    {
        const ComputeConstantBufferId* sent = GfxRecordArrayCodec::ReadRecords(reader, count, nullptr);
        if (sent == nullptr)
            return nullptr;
        static thread_local std::vector<ComputeConstantBufferId> ids;
        ids.resize(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
        {
            ComputeConstantBufferHandle* handle = AsConstantBufferHandle(sent[i]);
            ids[i] = handle != nullptr ? handle->real : 0;
            delete handle;
        }
        return ids.data();
    }
};
template <>
struct GfxArgumentCodec<&GfxDevice::DestroyComputeConstantBuffers, 1, ComputeConstantBufferId*>
    : GfxEndedConstantBuffersCodec
{
};

// The device operation the worker performs a command as: the operation itself, unless the client's form of it
// stands for another with the same parameters. Set-ups go through the selectors, and the client, which hands
// out the job fences, names the table's slot of one.
template <auto Operation> constexpr auto kPerformedAs = Operation;
template <> constexpr auto kPerformedAs<&GfxDevice::SetRenderTargets> = &GfxDevice::SetRenderTargetsWithSelectors;
template <> constexpr auto kPerformedAs<&GfxDevice::EndGeometryJob> = &GfxDevice::EndGeometryJobSlot;

// A shorter command of its own that an operation takes for its usual arguments, beside the one made from its
// line: Takes says whether the arguments have that form, Place writes the command, its id first, into kBytes
// bytes, WithUsualArguments passes arguments Takes accepted on with the values Takes requires as constants,
// and Perform reads it on the worker and calls the device with the arguments it stands for. The generated
// encoder and decoder take it where it is there; any other arguments take the generic command.
template <auto Operation> struct GfxCompactForm
{
};
template <auto Operation> constexpr bool kHasCompactForm = requires
{
    GfxCompactForm<Operation>::kBytes;
};

// The usual draw, one stream and one range whose reserved cell is 0, as DrawBuffersSingleArgs lays it out
// after its id: 64 bytes in four 16-byte stores with nothing computed but its end.
template <> struct GfxCompactForm<&GfxDevice::DrawBuffers>
{
    static constexpr uint32_t kBytes = sizeof(uint32_t) + sizeof(DrawBuffersSingleArgs);
    [[gnu::always_inline]] static bool Takes(GfxBuffer*, const VertexStreamSource* streams, int streamCount,
                                             const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration*,
                                             uint32_t)
    {
        return streams != nullptr && ranges != nullptr && streamCount == 1 && rangeCount == 1 && ranges->reserved == 0;
    }
    // The id and the channel mask as one word, then the caller's pointers as they come, then the stride and
    // the range's first seven cells.
    [[gnu::always_inline]] static void Place(uint8_t* target, GfxBuffer* indexBuffer, const VertexStreamSource* streams,
                                             int, const DrawBuffersRange* ranges, int, VertexDeclaration* declaration,
                                             uint32_t channelMask)
    {
        const uint64_t idAndMask =
            uint64_t{channelMask} << 32 | static_cast<uint32_t>(WorkerCommand::DrawBuffersSingle);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target),
                         _mm_set_epi64x(reinterpret_cast<int64_t>(indexBuffer), static_cast<int64_t>(idAndMask)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(target + 16),
            _mm_set_epi64x(reinterpret_cast<int64_t>(declaration), reinterpret_cast<int64_t>(streams->buffer)));
        const auto* cells = reinterpret_cast<const uint8_t*>(ranges);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 32),
                         JoinStreamCells(LoadStreamCell(&streams->stride), LoadStreamCell(cells),
                                         LoadStreamCell(cells + 4), LoadStreamCell(cells + 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 48),
                         JoinStreamCells(LoadStreamCell(cells + 12), LoadStreamCell(cells + 16),
                                         LoadStreamCell(cells + 20), LoadStreamCell(cells + 24)));
    }
    // The arguments Takes accepted, with the counts it requires as constants.
    template <class Call>
    [[gnu::always_inline]] static void
    WithUsualArguments(const Call& call, GfxBuffer* indexBuffer, const VertexStreamSource* streams, int,
                       const DrawBuffersRange* ranges, int, VertexDeclaration* declaration, uint32_t channelMask)
    {
        call(indexBuffer, streams, 1, ranges, 1, declaration, channelMask);
    }
    static bool Perform(GfxCommandReader& reader, GfxDevice& device)
    {
        const DrawBuffersSingleArgs& args = reader.Read<DrawBuffersSingleArgs>();
        if (reader.Failed())
            return false;
        const VertexStreamSource stream{RealBuffer(args.streamBuffer), args.stride};
        DrawBuffersRange range;
        std::memcpy(&range, args.range, sizeof(args.range));
        range.reserved = 0;
        device.DrawBuffers(RealBuffer(args.indexBuffer), &stream, 1, &range, 1,
                           ResolveVertexDeclaration(device, args.declaration), args.channelMask);
        return true;
    }
};

// Creations whose handle the client makes as it records them, so that the object can be named in the next
// command without waiting for the render thread: the client's handle with what the caller may ask of it at
// once, and where the worker puts the object the device made.
template <auto Operation> struct GfxClientHandle;
inline ThreadedBuffer* NewBufferHandle(GfxBufferTarget target)
{
    auto* handle = new ThreadedBuffer();
    handle->target = target;
    return handle;
}
template <> struct GfxClientHandle<&GfxDevice::CreateIndexBuffer>
{
    using Handle = ThreadedBuffer;
    static ThreadedBuffer* Make() { return NewBufferHandle(kGfxBufferTargetIndex); }
    static GfxBuffer* Handed(ThreadedBuffer* handle) { return handle; }
};
template <> struct GfxClientHandle<&GfxDevice::CreateVertexBuffer>
{
    using Handle = ThreadedBuffer;
    static ThreadedBuffer* Make() { return NewBufferHandle(kGfxBufferTargetVertex); }
    static GfxBuffer* Handed(ThreadedBuffer* handle) { return handle; }
};
// The caller gets the handle's description, which it fills in before it makes the storage.
template <> struct GfxClientHandle<&GfxDevice::AllocRenderSurface>
{
    using Handle = ClientRenderSurface;
    static ClientRenderSurface* Make(bool isColor)
    {
        auto* handle = new ClientRenderSurface();
        handle->desc.samples = 1;
        handle->desc.isColor = isColor ? 1 : 0;
        return handle;
    }
    static RenderSurfaceBase* Handed(ClientRenderSurface* handle) { return &handle->desc; }
};
template <> struct GfxClientHandle<&GfxDevice::CreateComputeProgram>
{
    using Handle = ComputeProgramHandle;
    static ComputeProgramHandle* Make(const GfxBulkData&) { return new ComputeProgramHandle(); }
    static ComputeProgram* Handed(ComputeProgramHandle* handle) { return handle; }
};
