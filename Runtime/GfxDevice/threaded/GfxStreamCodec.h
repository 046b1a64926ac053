#pragma once
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/ClientStateObject.h"
#include "Runtime/GfxDevice/threaded/ComputeHandles.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"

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

template <> struct GfxStreamCodec<RectInt>
{
    template <class Out> static void Write(Out& writer, const RectInt& rect) { writer.Write(rect); }
    static RectInt Read(GfxCommandReader& reader) { return reader.Read<RectInt>(); }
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

// A buffer travels as the client's stand-in; the worker passes the concrete buffer behind it.
template <> struct GfxStreamCodec<GfxBuffer*>
{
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

// A compute program travels as the client's handle; the worker passes the concrete program behind it.
template <> struct GfxStreamCodec<ComputeProgram*>
{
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

// Bulk data: the 64-bit length among the command's fields, then the bytes after the fields, streamed in
// pieces so that a block may be larger than the ring. The worker passes the copy in its temporary block.
// The client refuses blocks of 4 GiB or more before it encodes them.
template <> struct GfxStreamCodec<GfxBulkData>
{
    template <class Out> static void Write(Out& writer, const GfxBulkData& data) { writer.Write(data.size); }
    static void WriteAfterFields(GfxCommandWriter& writer, const GfxBulkData& data)
    {
        writer.WriteStreamed(data.bytes, static_cast<uint32_t>(data.size));
    }
    static GfxBulkData Read(GfxCommandReader& reader)
    {
        const uint64_t size = reader.Read<uint64_t>();
        const void* bytes = reader.Failed() ? nullptr : reader.ReadStreamedBlock(size);
        return {bytes, size};
    }
};

// What a codec writes after the command's fields; nothing for most.
template <class Codec, class T> void WriteAfterFields(GfxCommandWriter& writer, const T& value)
{
    if constexpr (requires { Codec::WriteAfterFields(writer, value); })
        Codec::WriteAfterFields(writer, value);
}

template <class T> constexpr bool kWritesAfterFields = requires(GfxCommandWriter& writer, const T& value)
{
    GfxStreamCodec<T>::WriteAfterFields(writer, value);
};

// The parameter types of an operation, from its member pointer.
template <auto Operation> struct GfxOperationSignature;
template <class Result, class... Parameters, Result (GfxDevice::*Operation)(Parameters...)>
struct GfxOperationSignature<Operation>
{
    // The decoder reads each argument where its fields are, so only the last may put bytes after them.
    static_assert(
        []
        {
            constexpr bool writesAfter[] = {kWritesAfterFields<std::remove_cvref_t<Parameters>>..., false};
            for (size_t i = 0; i + 1 < sizeof...(Parameters); ++i)
                if (writesAfter[i])
                    return false;
            return true;
        }(),
        "only an operation's last argument may be written after its fields");

    using Codecs = std::tuple<GfxStreamCodec<std::remove_cvref_t<Parameters>>...>;

    template <class Out> static void Encode(Out& writer, const std::remove_cvref_t<Parameters>&... arguments)
    {
        (GfxStreamCodec<std::remove_cvref_t<Parameters>>::Write(writer, arguments), ...);
    }
    static void EncodeAfterFields(GfxCommandWriter& writer, const std::remove_cvref_t<Parameters>&... arguments)
    {
        (WriteAfterFields<GfxStreamCodec<std::remove_cvref_t<Parameters>>>(writer, arguments), ...);
    }
    // A command cut short is not performed: the worker stops at it.
    static void Decode(GfxCommandReader& reader, GfxDevice& device)
    {
        // Braces read the arguments in order.
        std::tuple<std::remove_cvref_t<Parameters>...> arguments{
            GfxStreamCodec<std::remove_cvref_t<Parameters>>::Read(reader)...};
        if (!reader.Failed())
            std::apply([&](auto&... values) { (device.*Operation)(values...); }, arguments);
    }
};

// The client's side of a generically streamed operation: the command id, the arguments, the publication.
template <auto Operation> struct GfxOperationEncoder
{
    GfxCommandWriter& writer;
    WorkerCommand command;
    bool publish;

    template <class... Arguments> void operator()(const Arguments&... arguments) const
    {
        writer.WriteFields(
            [&](auto& out)
            {
                out.WriteCommand(command);
                GfxOperationSignature<Operation>::Encode(out, arguments...);
            });
        GfxOperationSignature<Operation>::EncodeAfterFields(writer, arguments...);
        if (publish)
            writer.Publish();
    }
};

// The worker's side: the arguments read and passed to the real device, then the publication.
template <auto Operation> void DecodeGfxOperation(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    GfxOperationSignature<Operation>::Decode(reader, device);
    if (publish && !reader.Failed())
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
