#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/ComputeProgramTypes.h"
#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/TextureSamplingDesc.h"
#include "Runtime/GfxDevice/TextureUploadDesc.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

// The log writes data blocks by their size and an FNV-1a sum of their bytes.
inline void FormatGfxBytes(std::ostringstream& out, const void* data, int64_t size)
{
    if (data == nullptr)
    {
        out << "nodata";
        return;
    }
    uint32_t sum = 2166136261u;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (int64_t i = 0; i < size; ++i)
        sum = (sum ^ bytes[i]) * 16777619u;
    out << "bytes" << size << "/" << sum;
}

// Memory the caller lends the device for the call, such as an image to read into or the buffer of an
// answer: a pointer into the region a test names shows as its offset there, so that the device is seen to
// get the caller's own memory and not a copy. Anything else passed by address shows as set or null.
struct GfxCallerMemory
{
    static inline const uint8_t* begin = nullptr;
    static inline size_t size = 0;
};
inline void FormatGfxAddress(std::ostringstream& out, const void* address)
{
    const auto* at = static_cast<const uint8_t*>(address);
    if (at == nullptr)
        out << "null";
    else if (GfxCallerMemory::begin != nullptr && at >= GfxCallerMemory::begin &&
             at < GfxCallerMemory::begin + GfxCallerMemory::size)
        out << "at" << (at - GfxCallerMemory::begin);
    else
        out << "set";
}

// One argument as the operation log writes it, a record field by field. Objects are written by what both
// a direct run and a run behind the threaded client give the device alike (a surface by its texture id,
// a buffer by its concrete type and contents), never by address but the caller's lent memory's place.
inline void FormatGfxArgument(std::ostringstream& out, const Matrix4x4f& matrix)
{
    const float* values = matrix.GetPtr();
    out << "m[";
    for (int i = 0; i < 16; ++i)
        out << (i == 0 ? "" : ",") << values[i];
    out << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const RectInt& rect)
{
    out << "r[" << rect.x << "," << rect.y << "," << rect.width << "," << rect.height << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        out << "null";
    else
        out << "surface" << surface->textureId << "/" << surface->width << "x" << surface->height;
}
inline void FormatGfxArgument(std::ostringstream& out, const RenderSurfaceBase* surface)
{
    FormatGfxArgument(out, const_cast<RenderSurfaceBase*>(surface));
}
// A client's stand-in reaching the device shows as a type of its own; the test device's buffers also show
// their contents, so a draw that overtook its upload differs.
inline void FormatGfxArgument(std::ostringstream& out, const GfxBuffer* buffer)
{
    if (buffer == nullptr)
    {
        out << "null";
        return;
    }
    out << "buffer(" << typeid(*buffer).name() << "," << int(buffer->target) << "," << buffer->size;
    if (const auto* own = dynamic_cast<const TestGfxDevice::Buffer*>(buffer))
    {
        out << ",";
        FormatGfxBytes(out, own->data.data(), int64_t(own->data.size()));
    }
    out << ")";
}
// A program by its stage, a shared object by its references as the device takes it over.
inline void FormatGfxArgument(std::ostringstream& out, const GpuProgram* program)
{
    if (program == nullptr)
        out << "null";
    else
        out << "program" << int(program->stage);
}
inline void FormatGfxArgument(std::ostringstream& out, GpuProgram* program)
{
    FormatGfxArgument(out, static_cast<const GpuProgram*>(program));
}
inline void FormatGfxArgument(std::ostringstream& out, ThreadSharedObject* object)
{
    if (object == nullptr)
        out << "null";
    else
        out << "shared" << object->GetRefCount();
}
// A state by the description the tests' device keeps in it.
template <class Base, class Desc> void FormatGfxState(std::ostringstream& out, const Base* state)
{
    if (state == nullptr)
        out << "null";
    else
        FormatGfxBytes(out, &static_cast<const TestGfxDevice::State<Base, Desc>*>(state)->desc, int64_t(sizeof(Desc)));
}
inline void FormatGfxArgument(std::ostringstream& out, const DeviceBlendState* state)
{
    FormatGfxState<DeviceBlendState, BlendStateDesc>(out, state);
}
inline void FormatGfxArgument(std::ostringstream& out, const DeviceDepthState* state)
{
    FormatGfxState<DeviceDepthState, DepthStateDesc>(out, state);
}
inline void FormatGfxArgument(std::ostringstream& out, const DeviceStencilState* state)
{
    FormatGfxState<DeviceStencilState, StencilStateDesc>(out, state);
}
inline void FormatGfxArgument(std::ostringstream& out, const DeviceRasterState* state)
{
    FormatGfxState<DeviceRasterState, RasterStateDesc>(out, state);
}
// The tests' devices' compute programs, named by what they were made from.
struct GfxTestComputeProgram : ComputeProgram
{
    int serial = 0;
};
inline void FormatGfxArgument(std::ostringstream& out, const ComputeProgram* program)
{
    if (program == nullptr)
        out << "null";
    else
        out << "compute" << static_cast<const GfxTestComputeProgram*>(program)->serial;
}
inline void FormatGfxArgument(std::ostringstream& out, ComputeProgram* program)
{
    FormatGfxArgument(out, static_cast<const ComputeProgram*>(program));
}
// A declaration the tests' devices made for a layout, so that a draw shows the layout it was given.
struct GfxLayoutDeclaration : VertexDeclaration
{
    VertexDeclarationKey layout{};
};
// One declaration per layout, as a device cache gives them.
class GfxLayoutDeclarations
{
public:
    VertexDeclaration* Lookup(const VertexDeclarationKey& layout)
    {
        std::unique_ptr<GfxLayoutDeclaration>& entry = m_Declarations[layout];
        if (!entry)
        {
            entry = std::make_unique<GfxLayoutDeclaration>();
            entry->layout = layout;
        }
        return entry.get();
    }

private:
    std::map<VertexDeclarationKey, std::unique_ptr<GfxLayoutDeclaration>> m_Declarations;
};
inline void FormatGfxArgument(std::ostringstream& out, VertexDeclaration* declaration)
{
    if (declaration == nullptr)
        out << "null";
    else if (const auto* own = dynamic_cast<const GfxLayoutDeclaration*>(declaration))
    {
        out << "layout";
        FormatGfxBytes(out, &own->layout, int64_t(sizeof(own->layout)));
    }
    else
        out << "set";
}
inline void FormatGfxArgument(std::ostringstream& out, GfxBuffer* buffer)
{
    FormatGfxArgument(out, static_cast<const GfxBuffer*>(buffer));
}
inline void FormatGfxArgument(std::ostringstream& out, const RenderTargetSetup& setup)
{
    out << "targets" << setup.colorCount << "[";
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        FormatGfxArgument(out, setup.color[i]);
        out << ":" << int(setup.colorLoadAction[i]) << "/" << int(setup.colorStoreAction[i]) << ",";
    }
    FormatGfxArgument(out, setup.depth);
    out << ":" << int(setup.depthLoadAction) << "/" << int(setup.depthStoreAction) << "," << setup.mipLevel << ","
        << setup.cubeFace << "," << setup.depthSlice << "," << setup.flags << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const float* color)
{
    if (color == nullptr)
        out << "null";
    else
        out << "c[" << color[0] << "," << color[1] << "," << color[2] << "," << color[3] << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const TextureSamplingDesc& sampling)
{
    out << "sampling[" << int(sampling.dimension) << "," << int(sampling.filter) << "," << sampling.wrap << ","
        << sampling.anisotropy << "," << sampling.mipBias << "," << sampling.hasMipMaps << "," << sampling.compareMode
        << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const TextureUpload2DDesc& upload)
{
    out << "upload[" << int(upload.dimension) << "," << upload.width << "x" << upload.height << "," << upload.format
        << "," << upload.mipCount << "," << upload.uploadFlags << "," << upload.usageMode << "," << upload.colorSpace
        << ",";
    FormatGfxBytes(out, upload.data, upload.dataSize);
    out << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const GfxBulkData& data)
{
    FormatGfxBytes(out, data.bytes, int64_t(data.size));
}
inline void FormatGfxArgument(std::ostringstream& out, const GpuProgramSource& source)
{
    FormatGfxBytes(out, source.code, int64_t(source.size));
}
inline void FormatGfxArgument(std::ostringstream& out, const ShaderPropertySheet& sheet)
{
    out << "sheet[";
    for (int type = 0; type < kShaderPropertyTypeCount; ++type)
        out << sheet.Count(ShaderPropertyType(type)) << ",";
    FormatGfxBytes(out, sheet.ValueBytes(), int64_t(sheet.ValueByteCount()));
    out << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const ShaderPropertySheet* sheet)
{
    if (sheet == nullptr)
        out << "null";
    else
        FormatGfxArgument(out, *sheet);
}
inline void FormatGfxArgument(std::ostringstream& out, const TextureBinding& binding)
{
    out << "t[" << binding.textureUnit << "," << binding.samplerIndex << "," << binding.texture << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const VertexStreamSource& stream)
{
    out << "s[";
    FormatGfxArgument(out, stream.buffer);
    out << "," << stream.stride << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const DrawBuffersRange& range)
{
    out << "d[" << int(range.topology) << "," << range.firstIndexByte << "," << range.indexCount << ","
        << range.baseVertex << "," << range.firstVertex << "," << range.vertexCount << "," << range.instanceCount << ","
        << range.reserved << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const ComputeCounterBinding& counter)
{
    out << counter.bindIndex << "@" << counter.byteOffset;
}
inline void FormatGfxArgument(std::ostringstream& out, const ComputeTextureInput& input)
{
    out << "ct[" << input.texture << "," << input.dimension << "," << input.unit << "," << input.samplerKind << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const ComputeBufferInput& input)
{
    out << "cb[" << input.buffer << "," << input.storageIndex << ",";
    FormatGfxArgument(out, input.counter);
    out << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const ComputeRandomWriteInput& input)
{
    out << "cw[" << input.texture << "," << input.buffer << "," << input.unit << ",";
    FormatGfxArgument(out, input.counter);
    out << "]";
}
// State descriptions, jobs and batch sources are compared by their bytes and fields.
template <class Desc> void FormatGfxDescription(std::ostringstream& out, const Desc& desc)
{
    FormatGfxBytes(out, &desc, int64_t(sizeof(desc)));
}
inline void FormatGfxArgument(std::ostringstream& out, const BlendStateDesc& desc)
{
    FormatGfxDescription(out, desc);
}
inline void FormatGfxArgument(std::ostringstream& out, const DepthStateDesc& desc)
{
    FormatGfxDescription(out, desc);
}
inline void FormatGfxArgument(std::ostringstream& out, const StencilStateDesc& desc)
{
    FormatGfxDescription(out, desc);
}
inline void FormatGfxArgument(std::ostringstream& out, const RasterStateDesc& desc)
{
    FormatGfxDescription(out, desc);
}
inline void FormatGfxArgument(std::ostringstream& out, const GeometryJob& job)
{
    out << "job[" << job.fence << "," << (job.data != nullptr ? "data" : "nodata") << ",";
    FormatGfxArgument(out, job.vertexBuffer);
    out << "," << job.vertexOffset << "," << job.vertexBytes << ",";
    FormatGfxArgument(out, job.indexBuffer);
    out << "," << job.indexOffset << "," << job.indexBytes << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const DynamicGeometryJobSet& set)
{
    out << "jobs[" << set.fence << "," << (set.sharedData != nullptr ? "shared" : "noshared") << ",";
    if (set.jobs != nullptr)
        out << set.jobs->vertexCount << "," << set.jobs->indexCount << "," << set.jobs->vertexStride << ","
            << set.jobs->extra;
    out << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const BatchVertexSource& source)
{
    out << "source[";
    for (int i = 0; i < kMaxBatchVertexStreams; ++i)
        out << (source.streams[i] != nullptr ? "stream" : "nostream") << "/" << source.strides[i] << ",";
    FormatGfxBytes(out, source.channels, int64_t(sizeof(source.channels)));
    out << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const GpuProgramCreateOutput& output)
{
    out << "output[" << (output.parameters != nullptr ? "parameters" : "noparameters") << ","
        << (output.shaderName != nullptr ? output.shaderName : "noname") << "]";
}
inline void FormatGfxArgument(std::ostringstream& out, const char* text)
{
    out << (text != nullptr ? text : "null");
}
// Data without a size beside it by its address.
inline void FormatGfxArgument(std::ostringstream& out, const void* data)
{
    FormatGfxAddress(out, data);
}
inline void FormatGfxArgument(std::ostringstream& out, const uint8_t* data)
{
    FormatGfxAddress(out, data);
}
inline void FormatGfxArgument(std::ostringstream& out, void* data)
{
    FormatGfxAddress(out, data);
}
template <class T, class = void> struct IsCompleteGfxType : std::false_type
{
};
template <class T> struct IsCompleteGfxType<T, std::void_t<decltype(sizeof(T))>> : std::true_type
{
};
// Values by their value, functions by their address, records the caller lends by where they are; a record
// without a form of its own shows as unformatted, which the tests of the operation list refuse.
template <class T> void FormatGfxArgument(std::ostringstream& out, const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        out << (value ? "true" : "false");
    else if constexpr (std::is_enum_v<T>)
        out << static_cast<int64_t>(value);
    else if constexpr (std::is_arithmetic_v<T>)
        out << value;
    else if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>)
        out << "function" << reinterpret_cast<const void*>(value);
    else if constexpr (std::is_pointer_v<T>)
        FormatGfxAddress(out, value);
    else if constexpr (!IsCompleteGfxType<T>::value)
        FormatGfxAddress(out, &value);
    else if constexpr (std::is_polymorphic_v<T> || !std::is_trivially_copyable_v<T>)
        FormatGfxAddress(out, &value);
    else
        out << "unformatted";
}

// The arrays and data blocks among an operation's arguments: the pointer's position and the position of
// the count beside it (elements, or bytes for data), or, with a negative count, that many elements always.
// Outputs are left out: what the device is handed to fill is not what the caller passed. Data laid out by
// other arguments (kGfxDataTheDeviceWrites) is written by the recording device in a line of its own.
inline constexpr int kGfxDataTheDeviceWrites = -1000;
struct GfxArrayExtent
{
    const char* operation;
    int pointer;
    int count;
};
inline constexpr GfxArrayExtent kGfxArrayExtents[] = {
    {"SetTextures", 2, 1},
    {"UpdateConstantBuffer", 2, 1},
    {"UpdateBufferData", 4, 3},
    {"DrawBuffers", 1, 2},
    {"DrawBuffers", 3, 4},
    {"AddDynamicBatchGeometry", 4, 5},
    {"ScheduleGeometryJobs", 1, 2},
    {"ScheduleDynamicGeometryJobs", 2, -1},
    {"BeginDynamicBatch", 0, -1},
    {"UploadTextureCube", 1, 2},
    {"ImmediateBegin", 1, -1},
    {"PresentFrameOnWorker", 0, -1},
    {"CreateComputeConstantBuffers", 1, 0},
    {"DestroyComputeConstantBuffers", 1, 0},
    {"UpdateComputeResources", 1, 0},
    {"UpdateComputeResources", 3, kGfxDataTheDeviceWrites},
    {"UpdateComputeResources", 4, 0},
    {"UpdateComputeResources", 5, 0},
    {"UpdateComputeResources", 6, 0},
    {"DispatchComputeProgram", 1, 0},
    {"DispatchComputeProgram", 3, 2},
    {"DispatchComputeProgram", 5, 4},
};

// The calls a recording device received, in order, one line each: the operation's name and arguments.
class GfxOperationLog
{
public:
    static GfxOperationLog& Instance()
    {
        static GfxOperationLog log;
        return log;
    }
    void Add(std::string line)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Lines.push_back(std::move(line));
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<std::string> lines;
        lines.swap(m_Lines);
        return lines;
    }

private:
    std::mutex m_Lock;
    std::vector<std::string> m_Lines;
};

// Where a recording device writes its lines: the operation log, every recorded operation included.
struct GfxOperationLogSink
{
    static constexpr bool kRecordsCustom = true;
    template <class... Arguments> static bool Records(const char*, const Arguments&...) { return true; }
    static void Add(std::string line) { GfxOperationLog::Instance().Add(std::move(line)); }
};

template <class Sink = GfxOperationLogSink> struct GfxOperationRecord
{
    const char* name;

    template <class... Arguments> void operator()(const Arguments&... arguments) const
    {
        if (!Sink::Records(name, arguments...))
            return;
        [[maybe_unused]] const int64_t counts[] = {CountOf(arguments)..., 0};
        std::ostringstream line;
        line << name;
        int position = 0;
        ((line << " ", Format(line, arguments, position++, counts)), ...);
        Sink::Add(line.str());
    }

private:
    template <class T> static int64_t CountOf(const T& value)
    {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            return static_cast<int64_t>(value);
        else
            return 0;
    }
    template <class T> void Format(std::ostringstream& out, const T& value, int position, const int64_t* counts) const
    {
        if constexpr (std::is_pointer_v<T> && !std::is_function_v<std::remove_pointer_t<T>>)
        {
            for (const GfxArrayExtent& extent : kGfxArrayExtents)
            {
                if (extent.pointer != position || std::strcmp(extent.operation, name) != 0)
                    continue;
                if (extent.count == kGfxDataTheDeviceWrites)
                {
                    out << "written";
                    return;
                }
                const int64_t count = extent.count < 0 ? -extent.count : counts[extent.count];
                using Element = std::remove_cv_t<std::remove_pointer_t<T>>;
                // Nothing to pass may reach the device as any pointer, null included.
                if (count == 0)
                    out << "{}";
                else if constexpr (std::is_void_v<Element> || std::is_same_v<Element, uint8_t>)
                    FormatGfxBytes(out, value, count);
                else if constexpr (!IsCompleteGfxType<Element>::value)
                    out << "set";
                else if (value == nullptr)
                    out << "null";
                else
                {
                    out << "{";
                    for (int64_t i = 0; i < count; ++i)
                    {
                        out << (i == 0 ? "" : " ");
                        FormatGfxArgument(out, value[i]);
                    }
                    out << "}";
                }
                return;
            }
        }
        FormatGfxArgument(out, value);
    }
};

#define GFX_RECORD_OPERATION_Generic(Return, Name, Parameters, Arguments, Qualifier)                                   \
    Return Name Parameters Qualifier override                                                                          \
    {                                                                                                                  \
        GfxOperationRecord<Sink>{#Name} Arguments;                                                                     \
        return Base::Name Arguments;                                                                                   \
    }
#define GFX_RECORD_OPERATION_GenericAfterShared GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_GenericOwn GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_GenericEnd GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_GenericReply GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_GenericReplyOwn GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_GenericResource GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_GenericCreate GFX_RECORD_OPERATION_Generic
// A sink whose device writes the hand-written operations itself leaves them out.
#define GFX_RECORD_OPERATION_Custom(Return, Name, Parameters, Arguments, Qualifier)                                    \
    Return Name Parameters Qualifier override                                                                          \
    {                                                                                                                  \
        if constexpr (Sink::kRecordsCustom)                                                                            \
            GfxOperationRecord<Sink>{#Name} Arguments;                                                                 \
        return Base::Name Arguments;                                                                                   \
    }
#define GFX_RECORD_OPERATION_Local(Return, Name, Parameters, Arguments, Qualifier)

// A device that writes every operation the threaded client records for the render thread to the sink
// with its arguments, then does what its base does.
template <class Base, class Sink = GfxOperationLogSink> class GfxRecordingOperations : public Base
{
public:
    using Base::Base;

#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, ...)                     \
    GFX_RECORD_OPERATION_##Stream(Return, Name, Parameters, Arguments, GFX_OPERATION_QUALIFIER_##Qualifier)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
};
