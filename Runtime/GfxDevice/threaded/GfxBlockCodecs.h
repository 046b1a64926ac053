#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <optional>
#include <type_traits>

#include "Runtime/GfxDevice/threaded/GfxValueCodecs.h"

// Bulk data: one record among the command's fields, then, when the stream copies the bytes, the block
// after the fields (inline up to half the ring, streamed in pieces above, so that it may be larger than the
// ring). Bytes with a release go by their address while the client streams to the render thread: the
// device there reads the caller's bytes and calls the release, and nothing is copied. A capture is
// replayed any number of times, so it copies them, as it does bytes without a release, and the client
// releases them once they are in the stream. The client refuses blocks of 4 GiB or more before it encodes
// them.
struct GfxBulkDataCells
{
    uint64_t size;
    const void* bytes;
    GfxBulkData::ReleaseFunction release;
    void* releaseContext;
};
static_assert(sizeof(GfxBulkDataCells) == 32);
template <> struct GfxStreamCodec<GfxBulkData>
{
    static bool ByAddress(bool capturing, const GfxBulkData& data) { return data.release != nullptr && !capturing; }
    static bool Refuses(const GfxBulkData& data) { return data.ByteCount() > UINT32_MAX; }
    template <class Out> static void Write(Out& writer, const GfxBulkData& data)
    {
        if (ByAddress(writer.Capturing(), data))
            writer.Write(GfxBulkDataCells{data.ByteCount(), data.bytes, data.release, data.releaseContext});
        else
            writer.Write(GfxBulkDataCells{data.ByteCount(), nullptr, nullptr, nullptr});
    }
    static void WriteAfterFields(GfxCommandWriter& writer, const GfxBulkData& data)
    {
        if (ByAddress(writer.Capturing(), data))
            return;
        writer.WriteBlock(data.bytes, static_cast<uint32_t>(data.ByteCount()));
        data.Release();
    }
    static GfxBulkData Read(GfxCommandReader& reader)
    {
        const GfxBulkDataCells& cells = reader.Read<GfxBulkDataCells>();
        if (cells.release != nullptr)
            reader.NoteHandOverRead();
        return {cells.bytes, cells.size, cells.release, cells.releaseContext};
    }
    // The copied block, in the stream or the worker's temporary block until the next command reads one.
    static void ReadAfterFields(GfxCommandReader& reader, GfxBulkData& data)
    {
        if (data.release == nullptr && !reader.Failed())
            data.bytes = reader.ReadCopiedBlock(data.size);
    }
};

// A whole-texture upload: its fields as one block of cells with the data's address only when the caller keeps
// the bytes alive for the render thread (kUploadDataByReference), then the bytes as a copied block after the
// fields otherwise. No data sends a size of 0. The worker passes the stream's copy.
struct GfxTextureUpload2DCells
{
    const uint8_t* data;
    uint64_t dataSize;
    int32_t dimension;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t usageMode;
    int32_t colorSpace;
};
static_assert(sizeof(GfxTextureUpload2DCells) == 48);
template <> struct GfxStreamCodec<TextureUpload2DDesc>
{
    static bool ByReference(const TextureUpload2DDesc& upload)
    {
        return (upload.uploadFlags & kUploadDataByReference) != 0;
    }
    static uint64_t Size(const TextureUpload2DDesc& upload)
    {
        return upload.data != nullptr && upload.dataSize > 0 ? uint64_t(upload.dataSize) : 0;
    }
    static bool Refuses(const TextureUpload2DDesc& upload) { return Size(upload) > UINT32_MAX; }
    template <class Out> static void Write(Out& writer, const TextureUpload2DDesc& upload)
    {
        writer.Write(GfxTextureUpload2DCells{ByReference(upload) ? upload.data : nullptr, Size(upload),
                                             static_cast<int32_t>(upload.dimension), upload.width, upload.height,
                                             upload.format, upload.mipCount, upload.uploadFlags, upload.usageMode,
                                             upload.colorSpace});
    }
    static void WriteAfterFields(GfxCommandWriter& writer, const TextureUpload2DDesc& upload)
    {
        if (!ByReference(upload) && Size(upload) != 0)
            writer.WriteBlock(upload.data, static_cast<uint32_t>(Size(upload)));
    }
    static TextureUpload2DDesc Read(GfxCommandReader& reader)
    {
        const GfxTextureUpload2DCells& cells = reader.Read<GfxTextureUpload2DCells>();
        return TextureUpload2DDesc{TextureDimension(cells.dimension),
                                   cells.data,
                                   static_cast<int64_t>(cells.dataSize),
                                   cells.width,
                                   cells.height,
                                   cells.format,
                                   cells.mipCount,
                                   cells.uploadFlags,
                                   cells.usageMode,
                                   cells.colorSpace};
    }
    static void ReadAfterFields(GfxCommandReader& reader, TextureUpload2DDesc& upload)
    {
        if (!ByReference(upload) && upload.dataSize > 0 && !reader.Failed())
            upload.data = static_cast<const uint8_t*>(reader.ReadCopiedBlock(uint64_t(upload.dataSize)));
    }
};

// An array of plain records whose count is the argument beside it, just before (Before) or just after
// (After): nothing in the array's own place, the records after the command's cells in the order of the
// arguments, each array aligned as its record is, and the worker passes the stream's copy. A count below one
// sends no records and the worker passes null; a list whose records are missing, or whose records with the
// command's other lists take more than the ring holds in one piece, is refused.
enum class GfxCountPlace
{
    Before,
    After
};
// The most bytes a block of size bytes at the alignment takes in the stream, wherever it starts.
constexpr uint64_t GfxInlineBytes(uint64_t size, uint32_t alignment)
{
    return ((size + alignment - 1) / alignment) * alignment + (alignment > 4 ? alignment - 4 : 0);
}
template <class Record, GfxCountPlace Place> struct GfxRecordArrayCodec
{
    static_assert(std::is_trivially_copyable_v<Record>);
    static constexpr GfxCountPlace kCountPlace = Place;
    template <class Out> static void Write(Out&, const Record*) {}
    static const Record* Read(GfxCommandReader&) { return nullptr; }
    static bool RefusesRecords(const Record* records, int64_t count)
    {
        return count > 0 && (records == nullptr || uint64_t(count) > UINT32_MAX / sizeof(Record));
    }
    static uint64_t InlineBytes(const Record*, int64_t count)
    {
        return count > 0 ? GfxInlineBytes(uint64_t(count) * sizeof(Record), StreamAlignment<Record>()) : 0;
    }
    template <class Out> static void WriteRecords(Out& writer, const Record* records, int64_t count)
    {
        if (count > 0)
            writer.WriteArray(records, static_cast<uint32_t>(count));
    }
    static const Record* ReadRecords(GfxCommandReader& reader, int64_t count, const Record*)
    {
        return count > 0 ? reader.ReadArray<Record>(static_cast<uint32_t>(count)) : nullptr;
    }
};
// A value buffer's texture bindings after their count.
template <> struct GfxStreamCodec<const TextureBinding*> : GfxRecordArrayCodec<TextureBinding, GfxCountPlace::Before>
{
};
// A compute dispatch's inputs, each group after its count.
template <>
struct GfxStreamCodec<const ComputeTextureInput*> : GfxRecordArrayCodec<ComputeTextureInput, GfxCountPlace::Before>
{
};
template <>
struct GfxStreamCodec<const ComputeBufferInput*> : GfxRecordArrayCodec<ComputeBufferInput, GfxCountPlace::Before>
{
};
template <>
struct GfxStreamCodec<const ComputeRandomWriteInput*>
    : GfxRecordArrayCodec<ComputeRandomWriteInput, GfxCountPlace::Before>
{
};
// A list after its count whose negative count is refused, as the operation cannot mean it: a draw's lists,
// geometry jobs.
template <class Record> struct GfxCheckedListCodec : GfxRecordArrayCodec<Record, GfxCountPlace::After>
{
    static bool RefusesRecords(const Record* records, int64_t count)
    {
        return count < 0 || GfxRecordArrayCodec<Record, GfxCountPlace::After>::RefusesRecords(records, count);
    }
};
// The streams one record each, field by field as the caller most likely wrote them (a copy of a whole record
// would read them back in one wider piece), the stride with zero padding; each is read as it was reserved,
// as a command going field by field may wrap the ring between two. The worker passes a copy naming its
// concrete buffers, which lives until the render thread's next draw.
template <> struct GfxStreamCodec<const VertexStreamSource*> : GfxCheckedListCodec<VertexStreamSource>
{
    template <class Out> static void WriteRecords(Out& writer, const VertexStreamSource* streams, int64_t count)
    {
        for (const VertexStreamSource* stream = streams; stream < streams + count; ++stream)
            writer.template WriteWords<VertexStreamCells>(stream->buffer, uint64_t{stream->stride});
    }
    static const VertexStreamSource* ReadRecords(GfxCommandReader& reader, int64_t count, const VertexStreamSource*)
    {
        if (count <= 0)
            return nullptr;
        static thread_local std::vector<VertexStreamSource> streams;
        streams.resize(static_cast<size_t>(count));
        for (VertexStreamSource& stream : streams)
        {
            const VertexStreamSource& sent = reader.Read<VertexStreamSource>();
            stream = {RealBuffer(sent.buffer), sent.stride};
        }
        return reader.Failed() ? nullptr : streams.data();
    }
};
// The ranges a cell at a time, such as the caller has just built them.
template <> struct GfxStreamCodec<const DrawBuffersRange*> : GfxCheckedListCodec<DrawBuffersRange>
{
    template <class Out> static void WriteRecords(Out& writer, const DrawBuffersRange* ranges, int64_t count)
    {
        if (count > 0)
            writer.WriteInlineArray(ranges, static_cast<uint32_t>(count));
    }
};

// Geometry jobs after their count, in place of the device's records: the worker passes a copy naming its
// concrete buffers, which lives until the render thread schedules jobs again.
template <> struct GfxStreamCodec<GeometryJob*> : GfxCheckedListCodec<GeometryJob>
{
    static GeometryJob* Read(GfxCommandReader&) { return nullptr; }
    static GeometryJob* ReadRecords(GfxCommandReader& reader, int64_t count, GeometryJob*)
    {
        const GeometryJob* sent = GfxCheckedListCodec::ReadRecords(reader, count, nullptr);
        if (sent == nullptr)
            return nullptr;
        static thread_local std::vector<GeometryJob> jobs;
        jobs.assign(sent, sent + count);
        for (GeometryJob& job : jobs)
        {
            job.vertexBuffer = RealBuffer(job.vertexBuffer);
            job.indexBuffer = RealBuffer(job.indexBuffer);
        }
        return jobs.data();
    }
};

// A declaration travels as the client's proxy; the worker passes the concrete declaration, which it looks
// up on the device the first time a draw uses the proxy.
struct GfxDecodedDeclaration
{
    VertexDeclaration* declaration;
    operator VertexDeclaration*() const { return declaration; }
};
template <> struct GfxStreamCodec<VertexDeclaration*>
{
    template <class Out> static void Write(Out& writer, VertexDeclaration* declaration) { writer.Write(declaration); }
    static GfxDecodedDeclaration Read(GfxCommandReader& reader) { return {reader.Read<VertexDeclaration*>()}; }
    static void Resolve(GfxDevice& device, GfxDecodedDeclaration& decoded)
    {
        decoded.declaration = ResolveVertexDeclaration(device, decoded.declaration);
    }
};

// Bytes whose size is the argument just before, or none (null): a cell saying whether they are there in their
// own place, then the bytes after the command's cells, padded to 4. The worker passes the stream's copy, or
// null for none or a size below one; bytes that do not fit the stream in one piece are refused.
struct GfxDecodedBytes
{
    uint32_t present;
    const void* bytes;
    operator const void*() const { return bytes; }
};
template <> struct GfxStreamCodec<const void*>
{
    static constexpr GfxCountPlace kCountPlace = GfxCountPlace::Before;
    template <class Out> static void Write(Out& writer, const void* bytes)
    {
        writer.Write(uint32_t{bytes != nullptr ? 1u : 0u});
    }
    static GfxDecodedBytes Read(GfxCommandReader& reader) { return {reader.Read<uint32_t>(), nullptr}; }
    static bool RefusesRecords(const void* bytes, int64_t size)
    {
        return bytes != nullptr && uint64_t(size) > UINT32_MAX;
    }
    static uint64_t InlineBytes(const void* bytes, int64_t size)
    {
        return bytes != nullptr && size > 0 ? GfxInlineBytes(uint64_t(size), 4) : 0;
    }
    template <class Out> static void WriteRecords(Out& writer, const void* bytes, int64_t size)
    {
        if (bytes != nullptr && size > 0)
            writer.WriteInline(bytes, static_cast<uint32_t>(size));
    }
    static GfxDecodedBytes ReadRecords(GfxCommandReader& reader, int64_t size, const GfxDecodedBytes& self)
    {
        const bool inStream = self.present != 0 && size > 0;
        return {self.present, inStream ? reader.ReadInline(static_cast<uint32_t>(size)) : nullptr};
    }
};

// A target set-up as one record; the worker names the concrete records in it, and the device's back buffer
// for a surface without one.
struct GfxDecodedTargets
{
    RenderTargetSetup setup;
    operator const RenderTargetSetup&() const { return setup; }
};
template <> struct GfxStreamCodec<RenderTargetSetup>
{
    template <class Out> static void Write(Out& writer, const RenderTargetSetup& setup) { writer.Write(setup); }
    static GfxDecodedTargets Read(GfxCommandReader& reader) { return {reader.Read<RenderTargetSetup>()}; }
    static void Resolve(GfxDevice& device, GfxDecodedTargets& targets)
    {
        RenderTargetSetup& setup = targets.setup;
        const int32_t count = std::clamp(setup.colorCount, 0, static_cast<int32_t>(kMaxColorRenderTargets));
        for (int32_t i = 0; i < count; ++i)
        {
            ClientRenderSurface* proxy = AsClientSurface(setup.color[i]);
            setup.color[i] =
                proxy != nullptr && proxy->real != nullptr ? proxy->real : device.GetBackBufferColorSurface();
        }
        ClientRenderSurface* depth = AsClientSurface(setup.depth);
        setup.depth = depth != nullptr && depth->real != nullptr ? depth->real : device.GetBackBufferDepthSurface();
    }
};

// A sheet whose values are read at once: its size among the fields, then its transfer form inline after
// them. The worker passes a view onto the command's bytes, checked against them, and skips the call for a
// form that does not hold.
class GfxDecodedSheet
{
public:
    explicit GfxDecodedSheet(uint64_t size) : m_Size(size) {}
    // Moved into the decoded arguments before anything is attached, so only the size goes with it.
    GfxDecodedSheet(GfxDecodedSheet&& other) noexcept : m_Size(other.m_Size) {}
    uint64_t Size() const { return m_Size; }
    // The sheet stands in place: steady frames send copied sheets, and a frame must not allocate.
    void Attach(const uint8_t* bytes)
    {
        m_Sheet.emplace(kMemShader);
        if (bytes == nullptr || !m_Sheet->AttachTransferForm(bytes, m_Size))
            m_Sheet.reset();
    }
    bool Attached() const { return m_Sheet.has_value(); }
    operator const ShaderPropertySheet&() const { return *m_Sheet; }

private:
    uint64_t m_Size;
    std::optional<ShaderPropertySheet> m_Sheet;
};
template <> struct GfxStreamCodec<ShaderPropertySheet>
{
    template <class Out> static void Write(Out& writer, const ShaderPropertySheet& sheet)
    {
        writer.Write(static_cast<uint64_t>(sheet.GetTransferSize()));
    }
    static void WriteAfterFields(GfxCommandWriter& writer, const ShaderPropertySheet& sheet)
    {
        // Every part of the transfer form is a multiple of 4 bytes: there is no padding to clear.
        const auto size = static_cast<uint32_t>(sheet.GetTransferSize());
        if (auto* target = static_cast<uint8_t*>(writer.Stream().ReserveWrite(size, 4)))
            sheet.WriteTransferForm(target);
    }
    static GfxDecodedSheet Read(GfxCommandReader& reader) { return GfxDecodedSheet(reader.Read<uint64_t>()); }
    static void ReadAfterFields(GfxCommandReader& reader, GfxDecodedSheet& sheet)
    {
        if (!reader.Failed() && sheet.Size() <= UINT32_MAX)
            sheet.Attach(static_cast<const uint8_t*>(reader.ReadInline(static_cast<uint32_t>(sheet.Size()))));
    }
    static bool SkipsCall(const GfxDecodedSheet& sheet) { return !sheet.Attached(); }
};
