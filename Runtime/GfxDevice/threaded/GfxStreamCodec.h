#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/ComputeProgramTypes.h"
#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/TextureUploadDesc.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/ClientStateObject.h"
#include "Runtime/GfxDevice/threaded/ComputeHandles.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

// How one argument type of a generically streamed operation travels: Write puts the client's value into
// the stream (through the writer, or straight into a command placed whole), Read gives the worker the
// value the real device takes. The cells are the ones the command stream always carried, so the generic
// encoders write the bytes the hand-written ones did.
template <class T, class Enable = void> struct GfxStreamCodec;

// 32-bit integers and floats, TextureID among them, in their own cell.
template <class T> struct GfxStreamCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && sizeof(T) == 4>>
{
    template <class Out> static void Write(Out& writer, T value) { writer.Write(value); }
    static T Read(GfxCommandReader& reader) { return reader.Read<T>(); }
};

// 64-bit integers in an 8-aligned pair of cells.
template <class T> struct GfxStreamCodec<T, std::enable_if_t<std::is_integral_v<T> && sizeof(T) == 8>>
{
    template <class Out> static void Write(Out& writer, T value) { writer.Write(value); }
    static T Read(GfxCommandReader& reader) { return reader.Read<T>(); }
};

// A 32-bit cell, non-zero for true.
template <> struct GfxStreamCodec<bool>
{
    template <class Out> static void Write(Out& writer, bool value)
    {
        writer.Write(static_cast<uint32_t>(value ? 1 : 0));
    }
    static bool Read(GfxCommandReader& reader) { return reader.Read<uint32_t>() != 0; }
};

// Enumerations as their 32-bit code.
template <class T> struct GfxStreamCodec<T, std::enable_if_t<std::is_enum_v<T>>>
{
    template <class Out> static void Write(Out& writer, T value) { writer.Write(static_cast<int32_t>(value)); }
    static T Read(GfxCommandReader& reader) { return static_cast<T>(reader.Read<int32_t>()); }
};

// Sixteen floats; the worker's copy is aligned for the matrix code.
template <> struct GfxStreamCodec<Matrix4x4f>
{
    template <class Out> static void Write(Out& writer, const Matrix4x4f& matrix)
    {
        Matrix16 values;
        std::memcpy(values.values, matrix.GetPtr(), sizeof(values.values));
        writer.Write(values);
    }
    static Matrix4x4f Read(GfxCommandReader& reader)
    {
        Matrix4x4f matrix;
        std::memcpy(matrix.GetPtr(), reader.Read<Matrix16>().values, sizeof(Matrix16));
        return matrix;
    }
};

// A plain record as one block of cells, laid out as in memory (8-aligned when it holds an 8-byte field); the
// worker passes its copy. A pointer to one record travels as the record: the worker passes its copy's
// address, which lives while the command is carried out.
template <class T> struct GfxRecordCodec
{
    static_assert(std::is_trivially_copyable_v<T>);
    template <class Out> static void Write(Out& writer, const T& record) { writer.Write(record); }
    static T Read(GfxCommandReader& reader) { return reader.Read<T>(); }
};
template <class T> struct GfxDecodedRecord
{
    T record;
    operator T*() { return &record; }
};
template <class T> struct GfxRecordPointerCodec
{
    static_assert(std::is_trivially_copyable_v<T>);
    template <class Out> static void Write(Out& writer, const T* record) { writer.Write(*record); }
    static GfxDecodedRecord<T> Read(GfxCommandReader& reader) { return {reader.Read<T>()}; }
};
template <> struct GfxStreamCodec<RectInt> : GfxRecordCodec<RectInt>
{
};
// The render thread reads the source's streams where the caller keeps them.
template <> struct GfxStreamCodec<BatchVertexSource> : GfxRecordCodec<BatchVertexSource>
{
};
// The chunk handle the client reserved for the jobs.
template <> struct GfxStreamCodec<DynamicVBOChunkHandle*> : GfxRecordPointerCodec<DynamicVBOChunkHandle>
{
};

// A clear's colour as four floats in one block, zeros for none (a clear of depth or stencil alone may pass no
// colour); the worker passes its copy.
struct GfxColorCells
{
    float values[4];
};
struct GfxDecodedColor
{
    GfxColorCells cells;
    operator const float*() const { return cells.values; }
};
template <> struct GfxStreamCodec<const float*>
{
    template <class Out> static void Write(Out& writer, const float* color)
    {
        GfxColorCells cells{};
        if (color != nullptr)
            std::memcpy(cells.values, color, sizeof(cells.values));
        writer.Write(cells);
    }
    static GfxDecodedColor Read(GfxCommandReader& reader) { return {reader.Read<GfxColorCells>()}; }
};

// An optional 32-bit value: a cell saying whether it is there, then the value when it is. The worker
// passes the value where the stream holds it.
template <> struct GfxStreamCodec<const uint32_t*>
{
    template <class Out> static void Write(Out& writer, const uint32_t* value)
    {
        writer.Write(uint32_t{value != nullptr ? 1u : 0u});
        if (value != nullptr)
            writer.Write(*value);
    }
    static const uint32_t* Read(GfxCommandReader& reader)
    {
        if (reader.Read<uint32_t>() == 0)
            return nullptr;
        const uint32_t& value = reader.Read<uint32_t>();
        return reader.Failed() ? nullptr : &value;
    }
};

// A sampling description as one block of 32-bit cells.
template <> struct GfxStreamCodec<TextureSamplingDesc>
{
    template <class Out> static void Write(Out& writer, const TextureSamplingDesc& sampling)
    {
        writer.Write(TextureSamplingCells{static_cast<int32_t>(sampling.dimension),
                                          static_cast<int32_t>(sampling.filter),
                                          sampling.wrap,
                                          sampling.anisotropy,
                                          sampling.mipBias,
                                          static_cast<uint8_t>(sampling.hasMipMaps ? 1 : 0),
                                          {},
                                          0,
                                          sampling.compareMode});
    }
    static TextureSamplingDesc Read(GfxCommandReader& reader)
    {
        const TextureSamplingCells& cells = reader.Read<TextureSamplingCells>();
        return TextureSamplingDesc{TextureDimension(cells.dimension),
                                   TextureFilterMode(cells.filter),
                                   cells.wrap,
                                   cells.anisotropy,
                                   cells.mipBias,
                                   cells.hasMipMaps != 0,
                                   cells.compareMode};
    }
};

// A surface travels as the client's record; the worker passes the concrete record behind it.
template <> struct GfxStreamCodec<RenderSurfaceBase*>
{
    using Handle = ClientRenderSurface;
    template <class Out> static void Write(Out& writer, RenderSurfaceBase* surface)
    {
        writer.Write(AsClientSurface(surface));
    }
    static RenderSurfaceBase* Read(GfxCommandReader& reader)
    {
        ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
        return proxy != nullptr ? proxy->real : nullptr;
    }
};

template <> struct GfxStreamCodec<const RenderSurfaceBase*>
{
    template <class Out> static void Write(Out& writer, const RenderSurfaceBase* surface)
    {
        GfxStreamCodec<RenderSurfaceBase*>::Write(writer, const_cast<RenderSurfaceBase*>(surface));
    }
    static const RenderSurfaceBase* Read(GfxCommandReader& reader)
    {
        return GfxStreamCodec<RenderSurfaceBase*>::Read(reader);
    }
};

// A buffer travels as the client's stand-in; the worker passes the concrete buffer behind it.
template <> struct GfxStreamCodec<GfxBuffer*>
{
    using Handle = ThreadedBuffer;
    template <class Out> static void Write(Out& writer, GfxBuffer* buffer)
    {
        writer.Write(static_cast<ThreadedBuffer*>(buffer));
    }
    static GfxBuffer* Read(GfxCommandReader& reader)
    {
        ThreadedBuffer* proxy = reader.Read<ThreadedBuffer*>();
        return proxy != nullptr ? proxy->real : nullptr;
    }
};

// A state object travels as the client's handle; the worker passes the concrete state behind it.
template <class Desc, class State> struct GfxStateCodec
{
    template <class Out> static void Write(Out& writer, const State* state) { writer.Write(state); }
    static const State* Read(GfxCommandReader& reader) { return RealState<Desc>(reader.Read<const State*>()); }
};
template <> struct GfxStreamCodec<const DeviceBlendState*> : GfxStateCodec<BlendStateDesc, DeviceBlendState>
{
};
template <> struct GfxStreamCodec<const DeviceDepthState*> : GfxStateCodec<DepthStateDesc, DeviceDepthState>
{
};
template <> struct GfxStreamCodec<const DeviceStencilState*> : GfxStateCodec<StencilStateDesc, DeviceStencilState>
{
};
template <> struct GfxStreamCodec<const DeviceRasterState*> : GfxStateCodec<RasterStateDesc, DeviceRasterState>
{
};

// Objects both threads share pass as they are.
template <class T> struct GfxSharedPointerCodec
{
    template <class Out> static void Write(Out& writer, T pointer) { writer.Write(pointer); }
    static T Read(GfxCommandReader& reader) { return reader.Read<T>(); }
};
template <> struct GfxStreamCodec<GpuProgram*> : GfxSharedPointerCodec<GpuProgram*>
{
};
template <> struct GfxStreamCodec<GfxDevice::PluginCallback> : GfxSharedPointerCodec<GfxDevice::PluginCallback>
{
};
template <> struct GfxStreamCodec<ThreadSharedObject*> : GfxSharedPointerCodec<ThreadSharedObject*>
{
};
// A native object made outside the engine, and an upload request the upload queue keeps alive.
template <> struct GfxStreamCodec<void*> : GfxSharedPointerCodec<void*>
{
};
template <> struct GfxStreamCodec<AsyncUploadRequest*> : GfxSharedPointerCodec<AsyncUploadRequest*>
{
};
// Job functions and the caller's job set, and indices the caller keeps until the batch's end.
template <> struct GfxStreamCodec<JobForEachFunction> : GfxSharedPointerCodec<JobForEachFunction>
{
};
template <> struct GfxStreamCodec<JobCompletionFunction> : GfxSharedPointerCodec<JobCompletionFunction>
{
};
template <> struct GfxStreamCodec<DynamicGeometryJobSet*> : GfxSharedPointerCodec<DynamicGeometryJobSet*>
{
};
template <> struct GfxStreamCodec<const uint16_t*> : GfxSharedPointerCodec<const uint16_t*>
{
};

// Objects and buffers that stay the caller's while it waits for the render thread's reply: their address.
// Only operations whose caller waits take them, and a capture refuses those.
template <class T> struct GfxDecodedCallerObject
{
    T* object;
    operator T&() const { return *object; }
};
template <class T> struct GfxCallerObjectCodec
{
    template <class Out> static void Write(Out& writer, const T& object) { writer.Write(&object); }
    static GfxDecodedCallerObject<T> Read(GfxCommandReader& reader) { return {reader.Read<T*>()}; }
};
template <> struct GfxStreamCodec<ImageView> : GfxCallerObjectCodec<const ImageView>
{
};
template <> struct GfxStreamCodec<ComputeProgramResources> : GfxCallerObjectCodec<ComputeProgramResources>
{
};
template <>
struct GfxStreamCodec<std::vector<ComputeConstantBufferDesc>>
    : GfxCallerObjectCodec<std::vector<ComputeConstantBufferDesc>>
{
};
template <> struct GfxStreamCodec<std::vector<ComputeUniform>> : GfxCallerObjectCodec<std::vector<ComputeUniform>>
{
};
template <> struct GfxStreamCodec<uint8_t*> : GfxSharedPointerCodec<uint8_t*>
{
};

// A sheet the client took a reference on for the render thread: the reference is dropped once the command
// has been carried out, or with a command cut short.
class GfxDecodedSheetReference
{
public:
    explicit GfxDecodedSheetReference(const ShaderPropertySheet* sheet) : m_Sheet(sheet) {}
    GfxDecodedSheetReference(GfxDecodedSheetReference&& other) noexcept : m_Sheet(std::exchange(other.m_Sheet, nullptr))
    {
    }
    GfxDecodedSheetReference& operator=(GfxDecodedSheetReference&&) = delete;
    ~GfxDecodedSheetReference()
    {
        if (m_Sheet != nullptr)
            const_cast<ShaderPropertySheet*>(m_Sheet)->DropReference(kMemShader);
    }
    operator const ShaderPropertySheet*() const { return m_Sheet; }

private:
    const ShaderPropertySheet* m_Sheet;
};
template <> struct GfxStreamCodec<const ShaderPropertySheet*>
{
    template <class Out> static void Write(Out& writer, const ShaderPropertySheet* sheet) { writer.Write(sheet); }
    static GfxDecodedSheetReference Read(GfxCommandReader& reader)
    {
        return GfxDecodedSheetReference(reader.Read<const ShaderPropertySheet*>());
    }
};

// A text with its terminating zero: its length among the fields (0 for none), then the bytes after them as
// a copied block, so that a text of any length arrives whole. The worker passes the stream's copy, or
// null for none or for a copy that does not end in its zero.
struct GfxDecodedText
{
    uint32_t length;
    const char* text;
    operator const char*() const { return text; }
};
template <> struct GfxStreamCodec<const char*>
{
    static uint32_t Length(const char* text) { return text != nullptr ? uint32_t(std::strlen(text) + 1) : 0u; }
    static bool Refuses(const char* text) { return text != nullptr && std::strlen(text) >= UINT32_MAX; }
    template <class Out> static void Write(Out& writer, const char* text) { writer.Write(Length(text)); }
    static void WriteAfterFields(GfxCommandWriter& writer, const char* text)
    {
        if (text != nullptr)
            writer.WriteBlock(text, Length(text));
    }
    static GfxDecodedText Read(GfxCommandReader& reader) { return {reader.Read<uint32_t>(), nullptr}; }
    static void ReadAfterFields(GfxCommandReader& reader, GfxDecodedText& text)
    {
        if (text.length == 0 || reader.Failed())
            return;
        const auto* bytes = static_cast<const char*>(reader.ReadCopiedBlock(text.length));
        text.text = bytes != nullptr && bytes[text.length - 1] == '\0' ? bytes : nullptr;
    }
};

// A compute program travels as the client's handle; the worker passes the concrete program behind it.
template <> struct GfxStreamCodec<ComputeProgram*>
{
    using Handle = ComputeProgramHandle;
    template <class Out> static void Write(Out& writer, ComputeProgram* program)
    {
        writer.Write(static_cast<ComputeProgramHandle*>(program));
    }
    static ComputeProgram* Read(GfxCommandReader& reader)
    {
        ComputeProgramHandle* handle = reader.Read<ComputeProgramHandle*>();
        return handle != nullptr ? handle->real : nullptr;
    }
};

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

// What a codec writes after the command's fields, what it reads there and what it refuses to send;
// nothing for most.
template <class Codec, class T> void WriteAfterFields(GfxCommandWriter& writer, const T& value)
{
    if constexpr (requires { Codec::WriteAfterFields(writer, value); })
        Codec::WriteAfterFields(writer, value);
}
template <class Codec, class T> void ReadAfterFields(GfxCommandReader& reader, T& value)
{
    if constexpr (requires { Codec::ReadAfterFields(reader, value); })
        Codec::ReadAfterFields(reader, value);
}
// What the worker looks up on the device it performs the command on; nothing for most.
template <class Codec, class T> void ResolveOnDevice(GfxDevice& device, T& value)
{
    if constexpr (requires { Codec::Resolve(device, value); })
        Codec::Resolve(device, value);
}
template <class Codec, class T> bool Refuses(const T& value)
{
    if constexpr (requires { Codec::Refuses(value); })
        return Codec::Refuses(value);
    else
        return false;
}

// What the worker holds of an argument until it calls the device: the value, or what its codec reads.
template <class Codec> using GfxDecodedBy = decltype(Codec::Read(std::declval<GfxCommandReader&>()));
template <class Codec> constexpr bool kReadsAfterFields = requires(GfxCommandReader& reader, GfxDecodedBy<Codec>& value)
{
    Codec::ReadAfterFields(reader, value);
};
template <class Codec> constexpr bool kIsRecordArrayCodec = requires
{
    Codec::kCountPlace;
};
template <class Codec, class T> constexpr bool kRefusesBy = requires(const T& value)
{
    Codec::Refuses(value);
};
// What the worker does once the device answered, such as writing a failure back where the caller sees it;
// nothing for most.
template <class Codec, class T, class Answer> void AfterCall(T& value, const Answer& answer)
{
    if constexpr (requires { Codec::AfterCall(value, answer); })
        Codec::AfterCall(value, answer);
}
// Whether the worker skips the call, as an object the command names is missing; never for most.
template <class Codec, class T> bool SkipsCall(const T& value)
{
    if constexpr (requires { Codec::SkipsCall(value); })
        return Codec::SkipsCall(value);
    else
        return false;
}

// How an argument of an operation travels: as its type does, unless the operation has a codec of its own
// for it (specialised below for the operation and the argument's position).
template <auto Operation, size_t Position, class T> struct GfxArgumentCodec : GfxStreamCodec<T>
{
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

// The device operation the worker performs a command as: the operation itself, unless the client's form of it
// stands for another with the same parameters. Set-ups go through the selectors, and the client, which hands
// out the job fences, names the table's slot of one.
template <auto Operation> constexpr auto kPerformedAs = Operation;
template <> constexpr auto kPerformedAs<&GfxDevice::SetRenderTargets> = &GfxDevice::SetRenderTargetsWithSelectors;
template <> constexpr auto kPerformedAs<&GfxDevice::EndGeometryJob> = &GfxDevice::EndGeometryJobSlot;

// The facts of an operation's codecs, its parameter types in order with their positions.
template <auto Operation, class... Parameters, size_t... Positions>
constexpr int GfxArgumentsReadAfterFields(std::index_sequence<Positions...>)
{
    return (0 + ... + (kReadsAfterFields<GfxArgumentCodec<Operation, Positions, Parameters>> ? 1 : 0));
}
template <auto Operation, class... Parameters, size_t... Positions>
constexpr bool GfxArgumentsHaveRecordArrays(std::index_sequence<Positions...>)
{
    return (false || ... || kIsRecordArrayCodec<GfxArgumentCodec<Operation, Positions, Parameters>>);
}
template <auto Operation, class... Parameters, size_t... Positions>
constexpr bool GfxArgumentsMayBeRefused(std::index_sequence<Positions...>)
{
    return (false || ... || kRefusesBy<GfxArgumentCodec<Operation, Positions, Parameters>, Parameters>);
}

// The parameter types of an operation, from its member pointer.
template <auto Operation> struct GfxOperationSignature;
template <class Answer, class... Parameters, Answer (GfxDevice::*Operation)(Parameters...)>
struct GfxOperationSignature<Operation>
{
    using Positions = std::index_sequence_for<Parameters...>;
    template <size_t Position>
    using ParameterAt = std::remove_cvref_t<std::tuple_element_t<Position, std::tuple<Parameters...>>>;
    template <size_t Position> using CodecAt = GfxArgumentCodec<Operation, Position, ParameterAt<Position>>;
    static constexpr int kReadsAfterFieldsCount =
        GfxArgumentsReadAfterFields<Operation, std::remove_cvref_t<Parameters>...>(Positions{});
    // Reading a block after the fields may hand the ring's earlier bytes back to the client, so a second
    // argument's block would leave the first one's view behind.
    static_assert(kReadsAfterFieldsCount <= 1, "at most one of an operation's arguments may be read after its fields");
    static constexpr bool kHasRecordArrays =
        GfxArgumentsHaveRecordArrays<Operation, std::remove_cvref_t<Parameters>...>(Positions{});
    static constexpr bool kMayRefuse =
        kHasRecordArrays || GfxArgumentsMayBeRefused<Operation, std::remove_cvref_t<Parameters>...>(Positions{});
    // Records are read in place, and a block read after the fields may hand their bytes back to the client.
    static_assert(!kHasRecordArrays || kReadsAfterFieldsCount == 0,
                  "an operation with an array of records reads nothing after its fields");
    using Result = Answer;
    // Where the count of the array at Position is among the arguments.
    template <size_t Position>
    static constexpr size_t kCountAt =
        CodecAt<Position>::kCountPlace == GfxCountPlace::Before ? Position - 1 : Position + 1;
    template <size_t Position> static constexpr bool CountsArray()
    {
        static_assert(kCountAt<Position> < sizeof...(Parameters) && std::is_integral_v<ParameterAt<kCountAt<Position>>>,
                      "an array of records has an integer count beside it");
        return true;
    }

    template <class Out> static void Encode(Out& writer, const std::remove_cvref_t<Parameters>&... arguments)
    {
        const auto values = std::forward_as_tuple(arguments...);
        [&]<size_t... P>(std::index_sequence<P...>)
        {
            (CodecAt<P>::Write(writer, std::get<P>(values)), ...);
        }
        (Positions{});
        if constexpr (kHasRecordArrays)
            EncodeRecords(writer, values, Positions{});
    }
    template <class Out, class Arguments, size_t... P>
    static void EncodeRecords(Out& writer, const Arguments& arguments, std::index_sequence<P...>)
    {
        (
            [&]
            {
                if constexpr (kIsRecordArrayCodec<CodecAt<P>>)
                {
                    static_assert(CountsArray<P>());
                    CodecAt<P>::WriteRecords(writer, std::get<P>(arguments), std::get<kCountAt<P>>(arguments));
                }
            }(),
            ...);
    }
    // What the lists take of the command together: a command is reserved in one piece, so several lists
    // that each fit may still not fit side by side.
    template <class Arguments, size_t... P>
    static uint64_t RecordBytes(const Arguments& arguments, std::index_sequence<P...>)
    {
        return (uint64_t{0} + ... + [&]() -> uint64_t
                {
                    if constexpr (kIsRecordArrayCodec<CodecAt<P>>)
                        return CodecAt<P>::InlineBytes(std::get<P>(arguments), std::get<kCountAt<P>>(arguments));
                    else
                        return 0;
                }());
    }
    template <class Arguments, size_t... P>
    static bool RecordsRefused(const Arguments& arguments, std::index_sequence<P...>)
    {
        return (
            [&]
            {
                if constexpr (kIsRecordArrayCodec<CodecAt<P>>)
                    return CodecAt<P>::RefusesRecords(std::get<P>(arguments), std::get<kCountAt<P>>(arguments));
                else
                    return false;
            }() ||
            ...);
    }
    // Each argument's bytes after the fields follow in the order of the arguments.
    static void EncodeAfterFields(GfxCommandWriter& writer, const std::remove_cvref_t<Parameters>&... arguments)
    {
        const auto values = std::forward_as_tuple(arguments...);
        [&]<size_t... P>(std::index_sequence<P...>)
        {
            (WriteAfterFields<CodecAt<P>>(writer, std::get<P>(values)), ...);
        }
        (Positions{});
    }
    // What the stream cannot carry of the arguments, or null.
    static const char* Refusal(const std::remove_cvref_t<Parameters>&... arguments)
    {
        const auto values = std::forward_as_tuple(arguments...);
        if constexpr (kHasRecordArrays)
            if (RecordsRefused(values, Positions{}))
                return "a list without its records, of a negative count or of 4 GiB or more";
        const bool refused = [&]<size_t... P>(std::index_sequence<P...>)
        {
            return (false || ... || Refuses<CodecAt<P>>(std::get<P>(values)));
        }
        (Positions{});
        return refused ? "4 GiB or more" : nullptr;
    }
    static bool Refused(const std::remove_cvref_t<Parameters>&... arguments)
    {
        return Refusal(arguments...) != nullptr;
    }
    // What this stream cannot carry in one piece of the arguments, or null. A capture grows to hold any
    // command; the ring holds one of up to half its size, and a longer one would be cut short there and
    // stop the render thread.
    static const char* StreamRefusal(const GfxCommandWriter& writer,
                                     const std::remove_cvref_t<Parameters>&... arguments)
    {
        if constexpr (kHasRecordArrays)
            if (!writer.Capturing() &&
                RecordBytes(std::forward_as_tuple(arguments...), Positions{}) > writer.Stream().GetMaxChunkSize())
                return "data that does not fit the command ring";
        return nullptr;
    }
    // A command cut short is not performed: the worker stops at it. take gets what the device answers.
    template <class Take> static void Decode(GfxCommandReader& reader, GfxDevice& device, const Take& take)
    {
        [&]<size_t... P>(std::index_sequence<P...>)
        {
            DecodeAt<P...>(reader, device, take);
        }
        (Positions{});
    }
    template <size_t... P, class Take>
    static void DecodeAt(GfxCommandReader& reader, GfxDevice& device, const Take& take)
    {
        // Braces read the arguments in order.
        std::tuple<GfxDecodedBy<CodecAt<P>>...> arguments{CodecAt<P>::Read(reader)...};
        if constexpr (kHasRecordArrays)
            (
                [&]
                {
                    if constexpr (kIsRecordArrayCodec<CodecAt<P>>)
                        std::get<P>(arguments) =
                            CodecAt<P>::ReadRecords(reader, std::get<kCountAt<P>>(arguments), std::get<P>(arguments));
                }(),
                ...);
        (ReadAfterFields<CodecAt<P>>(reader, std::get<P>(arguments)), ...);
        if (reader.Failed()) [[unlikely]]
        {
            // A command cut short reaches no device: the bytes handed over with it are released here.
            std::apply([](const auto&... values) { ReleaseBulkArguments(values...); }, arguments);
            return;
        }
        (ResolveOnDevice<CodecAt<P>>(device, std::get<P>(arguments)), ...);
        if ((false || ... || SkipsCall<CodecAt<P>>(std::get<P>(arguments)))) [[unlikely]]
        {
            std::apply([](const auto&... values) { ReleaseBulkArguments(values...); }, arguments);
            return;
        }
        const auto perform = [&](auto&... values) { return (device.*kPerformedAs<Operation>)(values...); };
        if constexpr (std::is_void_v<Result>)
            std::apply(perform, arguments);
        else
        {
            const Result answer = std::apply(perform, arguments);
            (AfterCall<CodecAt<P>>(std::get<P>(arguments), answer), ...);
            take(answer);
        }
        if constexpr (kReadsAfterFieldsCount > 0)
            reader.DropStreamedCopy();
    }
};

// The error of an operation whose arguments the stream cannot carry, saying what it cannot; nothing is sent.
void ReportRefusedGfxOperation(const char* name, const char* refusal);

// Whether an operation takes bulk data, whose release the device owes the caller.
template <auto Operation> constexpr bool kTakesBulkData = false;
template <class Answer, class... Parameters, Answer (GfxDevice::*Operation)(Parameters...)>
constexpr bool kTakesBulkData<Operation> = (std::is_same_v<std::remove_cvref_t<Parameters>, GfxBulkData> || ...);

// The client's count of the bulk data it hands over by address.
inline void NoteHandOver(GfxHandOverLedger& ledger, const GfxBulkData& data)
{
    if (data.release != nullptr)
        ledger.Sent(data);
}
template <class T> constexpr void NoteHandOver(GfxHandOverLedger&, const T&) {}

// How an encoder's fields hold an argument: a small plain value as a copy, which the compiler keeps in a
// register unless the command must go field by field, anything else by reference.
template <class T>
using GfxCaptured = std::conditional_t<sizeof(T) <= 16 && std::is_trivially_copyable_v<T> && !std::is_array_v<T>, T,
                                       std::reference_wrapper<const T>>;

// A shorter command of its own that an operation takes for its usual arguments, beside the one made from its
// line: Takes says whether the arguments have that form, Place writes the command, its id first, into kBytes
// bytes, and Perform reads it on the worker and calls the device with the arguments it stands for. The
// generated encoder and decoder take it where it is there; any other arguments take the generic command.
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

// The client's side of a generically streamed operation: the command id, the arguments, the publication.
template <auto Operation> struct GfxOperationEncoder
{
    GfxCommandWriter& writer;
    WorkerCommand command;
    bool publish;
    const char* name;
    // Set when no render thread reads the stream any more (it stopped): bulk data handed over is released
    // here, as no device will, and the command is not written.
    bool unread = false;
    // Where bulk data handed over by address is counted until the render thread reads it.
    GfxHandOverLedger* handOvers = nullptr;

    template <class... Arguments> void NoteHandOvers(const Arguments&... arguments) const
    {
        if constexpr (kTakesBulkData<Operation>)
            if (handOvers != nullptr && !writer.Capturing())
                (NoteHandOver(*handOvers, arguments), ...);
    }

    // False, with the bulk data released, for arguments the stream refuses or that nobody would read.
    template <class... Arguments> bool Sent(const Arguments&... arguments) const
    {
        const char* refusal = GfxOperationSignature<Operation>::Refusal(arguments...);
        if (refusal == nullptr)
            refusal = GfxOperationSignature<Operation>::StreamRefusal(writer, arguments...);
        if (refusal == nullptr && !unread) [[likely]]
            return true;
        if (refusal != nullptr)
            ReportRefusedGfxOperation(name, refusal);
        ReleaseBulkArguments(arguments...);
        return false;
    }
    template <class... Arguments> [[gnu::always_inline]] void operator()(const Arguments&... arguments) const
    {
        if constexpr (kHasCompactForm<Operation>)
        {
            // The compact command placed whole with one check; at the stream's limit, or for other
            // arguments, the generic one out of line, so that the usual call keeps its values in registers.
            using Compact = GfxCompactForm<Operation>;
            ThreadedRingBuffer& stream = writer.Stream();
            const uint64_t start = stream.WriteOffset();
            if (Compact::Takes(arguments...) && start + Compact::kBytes <= stream.WriteLimit()) [[likely]]
            {
                stream.CommitWrite(start + Compact::kBytes);
                Compact::Place(stream.BufferAt(start), arguments...);
                if (publish)
                    stream.SubmitSharedWrites();
                return;
            }
            return EncodeOutOfLine(arguments...);
        }
        else
            Encode(arguments...);
    }
    template <class... Arguments> [[gnu::noinline]] void EncodeOutOfLine(Arguments... arguments) const
    {
        Encode(arguments...);
    }
    template <class... Arguments> [[gnu::always_inline]] void Encode(const Arguments&... arguments) const
    {
        if (!Sent(arguments...)) [[unlikely]]
            return;
        writer.WriteFields(
            [command = command, ... captured = GfxCaptured<Arguments>(arguments)](auto& out)
            {
                out.WriteCommand(command);
                GfxOperationSignature<Operation>::Encode(out, static_cast<const Arguments&>(captured)...);
            });
        GfxOperationSignature<Operation>::EncodeAfterFields(writer, arguments...);
        NoteHandOvers(arguments...);
        if (publish)
            writer.Publish();
    }
    // An operation the caller waits for: where the worker stores the answer, then the arguments; published
    // at once.
    template <class Answer, class... Arguments> void Reply(Answer* answer, const Arguments&... arguments) const
    {
        // A refused command would leave its caller waiting for a reply that never comes.
        static_assert(!GfxOperationSignature<Operation>::kMayRefuse,
                      "an operation the caller waits for carries nothing the stream may refuse");
        writer.WriteFields(
            [&](auto& out)
            {
                out.WriteCommand(command);
                if constexpr (!std::is_void_v<Answer>)
                    out.Write(answer);
                GfxOperationSignature<Operation>::Encode(out, arguments...);
            });
        GfxOperationSignature<Operation>::EncodeAfterFields(writer, arguments...);
        writer.Publish();
    }
    // A creation: the handle the client made for the object, then the arguments.
    template <class Handle, class... Arguments> void Create(Handle* handle, const Arguments&... arguments) const
    {
        if (unread) [[unlikely]]
        {
            ReleaseBulkArguments(arguments...);
            return;
        }
        writer.WriteFields(
            [&](auto& out)
            {
                out.WriteCommand(command);
                out.Write(handle);
                GfxOperationSignature<Operation>::Encode(out, arguments...);
            });
        GfxOperationSignature<Operation>::EncodeAfterFields(writer, arguments...);
        NoteHandOvers(arguments...);
        if (publish)
            writer.Publish();
    }
};

// The answer of an operation the caller waits for, when the render thread gives none: the list's failure
// value, or the empty one.
template <class Result, class... Value> Result GfxFailedAnswer(Value... value)
{
    if constexpr (!std::is_void_v<Result>)
        return Result{value...};
}

// The worker's side: the arguments read and passed to the real device, then the publication.
template <auto Operation> void DecodeGfxOperation(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    GfxOperationSignature<Operation>::Decode(reader, device, [](const auto&...) {});
    if (publish && !reader.Failed())
        reader.Publish();
}

// An operation's compact command (GfxCompactForm).
template <auto Operation> void DecodeGfxCompact(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    if (GfxCompactForm<Operation>::Perform(reader, device) && publish)
        reader.Publish();
}

// An operation the caller waits for: the answer's address (for one with a result), then the arguments. The
// worker stores the answer there; the caller replies once it returns true.
template <auto Operation> bool DecodeGfxReply(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    using Result = typename GfxOperationSignature<Operation>::Result;
    if constexpr (std::is_void_v<Result>)
        GfxOperationSignature<Operation>::Decode(reader, device, [](const auto&...) {});
    else
    {
        Result* answer = reader.Read<Result*>();
        if (reader.Failed())
            return false;
        GfxOperationSignature<Operation>::Decode(reader, device, [&](const Result& value) { *answer = value; });
    }
    if (reader.Failed())
        return false;
    if (publish)
        reader.Publish();
    return true;
}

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

template <auto Operation> void DecodeGfxCreation(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    auto* handle = reader.Read<typename GfxClientHandle<Operation>::Handle*>();
    if (reader.Failed())
        return;
    GfxOperationSignature<Operation>::Decode(reader, device, [&](auto real) { handle->real = real; });
    if (publish && !reader.Failed())
        reader.Publish();
}

// An end of a device object named by the client's handle alone: the worker performs it when the handle has
// its object (a compute program's end takes null as well), then frees the handle.
template <class Handle> constexpr bool kEndsWithoutObject = false;
template <> constexpr bool kEndsWithoutObject<ComputeProgramHandle> = true;
template <auto Operation> struct GfxEndedHandle;
template <class Object, void (GfxDevice::*Operation)(Object)> struct GfxEndedHandle<Operation>
{
    using Handle = typename GfxStreamCodec<std::remove_cvref_t<Object>>::Handle;
};
template <auto Operation> void DecodeGfxEnd(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    auto* handle = reader.Read<typename GfxEndedHandle<Operation>::Handle*>();
    if (reader.Failed())
        return;
    using Handle = typename GfxEndedHandle<Operation>::Handle;
    if (kEndsWithoutObject<Handle> || handle->real != nullptr)
        (device.*Operation)(handle->real);
    delete handle;
    if (publish)
        reader.Publish();
}

// The publish column of GfxDeviceOperations.def, for each side.
constexpr bool kClientPublishes_Publish = true;
constexpr bool kClientPublishes_ClientPublishes = true;
constexpr bool kClientPublishes_WorkerPublishes = false;
constexpr bool kClientPublishes_NoPublish = false;
constexpr bool kWorkerPublishes_Publish = true;
constexpr bool kWorkerPublishes_ClientPublishes = false;
constexpr bool kWorkerPublishes_WorkerPublishes = true;
constexpr bool kWorkerPublishes_NoPublish = false;
