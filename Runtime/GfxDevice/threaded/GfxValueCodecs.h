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

// An object travels as the client's stand-in for it (a Handle derived from T); the worker passes the concrete
// object behind it.
template <class T, class StandIn> struct GfxStandInCodec
{
    using Handle = StandIn;
    template <class Out> static void Write(Out& writer, T* object) { writer.Write(static_cast<Handle*>(object)); }
    static T* Read(GfxCommandReader& reader)
    {
        Handle* handle = reader.Read<Handle*>();
        return handle != nullptr ? handle->real : nullptr;
    }
};

template <> struct GfxStreamCodec<GfxBuffer*> : GfxStandInCodec<GfxBuffer, ThreadedBuffer>
{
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

template <> struct GfxStreamCodec<ComputeProgram*> : GfxStandInCodec<ComputeProgram, ComputeProgramHandle>
{
};
