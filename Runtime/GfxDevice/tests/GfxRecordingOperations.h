#pragma once
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"

// One argument as the operation log writes it. Objects are written by what both a direct run and a run
// behind the threaded client give the device alike (a surface by its texture id), never by address.
inline void FormatGfxArgument(std::ostringstream& out, const Matrix4x4f& matrix)
{
    const float* values = matrix.GetPtr();
    out << "m[" << values[0] << "," << values[5] << "," << values[10] << "," << values[12] << "]";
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
        out << "surface" << surface->textureId;
}
inline void FormatGfxArgument(std::ostringstream& out, const RenderSurfaceBase* surface)
{
    FormatGfxArgument(out, const_cast<RenderSurfaceBase*>(surface));
}
inline void FormatGfxArgument(std::ostringstream& out, const RenderTargetSetup& setup)
{
    out << "targets" << setup.colorCount << ":";
    FormatGfxArgument(out, setup.colorCount > 0 ? setup.color[0] : nullptr);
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
    out << "sampling" << int(sampling.filter) << "," << sampling.wrap << "," << sampling.anisotropy;
}
inline void FormatGfxArgument(std::ostringstream& out, const TextureUpload2DDesc& upload)
{
    out << "upload" << upload.width << "x" << upload.height << "," << upload.format << "," << upload.dataSize;
}
// Data is compared by its size: a block of no bytes may reach the device as a null pointer.
inline void FormatGfxArgument(std::ostringstream& out, const void*)
{
    out << "data";
}
inline void FormatGfxArgument(std::ostringstream& out, const uint8_t*)
{
    out << "data";
}
inline void FormatGfxArgument(std::ostringstream& out, void*)
{
    out << "data";
}
template <class T> void FormatGfxArgument(std::ostringstream& out, const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        out << (value ? "true" : "false");
    else if constexpr (std::is_enum_v<T>)
        out << static_cast<int64_t>(value);
    else if constexpr (std::is_arithmetic_v<T>)
        out << value;
    else if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T> || std::is_function_v<T>)
        out << (value != nullptr ? "set" : "null");
    else
        out << "record";
}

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

struct GfxOperationRecord
{
    const char* name;
    template <class... Arguments> void operator()(const Arguments&... arguments) const
    {
        std::ostringstream line;
        line << name;
        ((line << " ", FormatGfxArgument(line, arguments)), ...);
        GfxOperationLog::Instance().Add(line.str());
    }
};

#define GFX_RECORD_OPERATION_Generic(Return, Name, Parameters, Arguments, Qualifier)                                   \
    Return Name Parameters Qualifier override                                                                          \
    {                                                                                                                  \
        GfxOperationRecord{#Name} Arguments;                                                                           \
        return Base::Name Arguments;                                                                                   \
    }
#define GFX_RECORD_OPERATION_GenericAfterShared GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_GenericOwn GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_Custom GFX_RECORD_OPERATION_Generic
#define GFX_RECORD_OPERATION_Local(Return, Name, Parameters, Arguments, Qualifier)

// A device that writes every operation the threaded client records for the render thread to the operation
// log with its arguments, then does what its base does.
template <class Base> class GfxRecordingOperations : public Base
{
public:
    using Base::Base;

#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, ...)                     \
    GFX_RECORD_OPERATION_##Stream(Return, Name, Parameters, Arguments, GFX_OPERATION_QUALIFIER_##Qualifier)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
};
