#include "Runtime/Shaders/ShaderPropertyLookup.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

namespace shaderpropertylookupdetail
{
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
constexpr uint32_t kBuiltinIndexMask = 0x3FFFFFFFu;
// A requested texture dimension that takes every dimension.
constexpr int32_t kAnyTextureDimension = 1;

bool IsBuiltinId(int32_t name)
{
    return uint32_t(name) > kBuiltinIndexMask;
}

const BuiltinShaderParamValues& Builtins()
{
    // Without a device every built-in reads as its start value.
    static const BuiltinShaderParamValues kNoDevice;
    const GfxDevice* device = GfxDeviceInstance();
    return device != nullptr ? device->GetBuiltinParamValues() : kNoDevice;
}

void Write(ShaderPropertySourceCode* out, ShaderPropertySource source, uint32_t index)
{
    if (out != nullptr)
        *out = ShaderPropertySourceCode::Make(source, index);
}

int32_t ElementCount(const ShaderPropertySheet& sheet, ShaderPropertyType type, int32_t position)
{
    return std::max(1, sheet.ArraySizeAt(type, position));
}

// The numeric kinds share one shape: sheets by position in the kind's range, built-ins by table.
template <class T>
ShaderPropertyValue<T> LookupNumber(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name,
                                    ShaderPropertyType type, const T* builtinTable, int32_t builtinCount,
                                    int32_t (*builtinLength)(int32_t), const T& fallback,
                                    ShaderPropertySourceCode* source)
{
    if (name == -1)
    {
        Write(source, kPropertyUnnamed, kNoIndex);
        return {&fallback, 1};
    }
    if (IsBuiltinId(name))
    {
        const uint32_t index = uint32_t(name) & kBuiltinIndexMask;
        // An id read from a file may name an index past the table.
        if (index < uint32_t(builtinCount))
        {
            Write(source, kPropertyFromBuiltin, index);
            return {&builtinTable[index], builtinLength != nullptr ? builtinLength(int32_t(index)) : 1};
        }
        Write(source, kPropertyDefaulted, kNoIndex);
        return {&fallback, 1};
    }
    const ShaderPropertySheet* sheets[2] = {local, global};
    for (int which = 0; which < 2; ++which)
    {
        const ShaderPropertySheet* sheet = sheets[which];
        if (sheet == nullptr)
            continue;
        const int32_t position = sheet->Find(type, name);
        if (position < 0)
            continue;
        Write(source, which == 0 ? kPropertyFromLocalSheet : kPropertyFromGlobalSheet, uint32_t(position));
        return {reinterpret_cast<const T*>(sheet->ValueAt(type, position)), ElementCount(*sheet, type, position)};
    }
    Write(source, kPropertyDefaulted, kNoIndex);
    return {&fallback, 1};
}

bool Matches(const ShaderPropertySheet::TextureEntry& entry, int32_t dimension)
{
    return entry.words[0] != 0 && (dimension == kAnyTextureDimension || entry.words[1] == dimension);
}

const ShaderPropertySheet::TextureEntry* MatchingBuiltinTexture(int32_t name, int32_t dimension)
{
    const uint32_t index = uint32_t(name) & kBuiltinIndexMask;
    if (index >= uint32_t(kBuiltinTextureCount))
        return nullptr;
    const ShaderPropertySheet::TextureEntry& entry = Builtins().textures[index];
    return Matches(entry, dimension) ? &entry : nullptr;
}

const ShaderPropertySheet::TextureEntry& DefaultTextureEntry(int32_t dimension)
{
    // The default textures are registered at start-up and may change; each thread keeps its own copy.
    thread_local ShaderPropertySheet::TextureEntry entry;
    entry = ShaderPropertySheet::TextureEntry();
    entry.words[0] = int32_t(DefaultTextureIdForDimension(dimension));
    entry.words[1] = dimension;
    return entry;
}

constexpr float kMinimumDeltaTime = 0.005f;
constexpr float kMaximumDeltaTime = 0.2f;
constexpr float kPi = 3.1415927f;

void SetBuiltinVector(BuiltinShaderParamValues& values, const char* name, float x, float y, float z, float w)
{
    int32_t index = -1;
    if (FindBuiltinVectorParam(name, &index) && index >= 0 && index < kBuiltinVectorCount)
        values.vectors[index] = Vector4f{x, y, z, w};
}
} // namespace shaderpropertylookupdetail

namespace ShaderPropertyLookup
{
using namespace shaderpropertylookupdetail;

ShaderPropertyValue<float> Float(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name,
                                 ShaderPropertySourceCode* source)
{
    static const float kZero = 0.0f;
    if (IsBuiltinId(name) && name != -1)
    {
        // A float bound to a built-in reads the vector's first component.
        ShaderPropertySourceCode found;
        const ShaderPropertyValue<Vector4f> vector = Vector(nullptr, nullptr, name, &found);
        if (source != nullptr)
            *source = found;
        return {found.Source() == kPropertyFromBuiltin ? &vector.value->x : &kZero, 1};
    }
    return LookupNumber<float>(local, global, name, kShaderPropFloat, nullptr, 0, nullptr, kZero, source);
}

ShaderPropertyValue<Vector4f> Vector(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name,
                                     ShaderPropertySourceCode* source)
{
    static const Vector4f kZero{0.0f, 0.0f, 0.0f, 0.0f};
    return LookupNumber<Vector4f>(local, global, name, kShaderPropVector, Builtins().vectors, kBuiltinVectorCount,
                                  &GetBuiltinVectorElementCount, kZero, source);
}

ShaderPropertyValue<Matrix4x4f> Matrix(const ShaderPropertySheet* local, const ShaderPropertySheet* global,
                                       int32_t name, ShaderPropertySourceCode* source)
{
    return LookupNumber<Matrix4x4f>(local, global, name, kShaderPropMatrix, Builtins().matrices, kBuiltinMatrixCount,
                                    &GetBuiltinMatrixElementCount, Matrix4x4f::identity, source);
}

const ShaderPropertySheet::TextureEntry* Texture(const ShaderPropertySheet* local, const ShaderPropertySheet* global,
                                                 int32_t name, int32_t dimension, ShaderPropertySourceCode* source)
{
    if (name != -1 && IsBuiltinId(name))
    {
        if (const ShaderPropertySheet::TextureEntry* builtin = MatchingBuiltinTexture(name, dimension))
        {
            Write(source, kPropertyFromBuiltin, uint32_t(name) & kBuiltinIndexMask);
            return builtin;
        }
    }
    else if (name != -1)
    {
        const ShaderPropertySheet* sheets[2] = {local, global};
        for (int which = 0; which < 2; ++which)
        {
            const ShaderPropertySheet* sheet = sheets[which];
            const int32_t position = sheet != nullptr ? sheet->Find(kShaderPropTexture, name) : -1;
            if (position < 0)
                continue;
            const ShaderPropertySheet::TextureEntry& entry =
                sheet->TextureAt(sheet->RangeBegin(kShaderPropTexture) + position);
            if (Matches(entry, dimension))
            {
                Write(source, which == 0 ? kPropertyFromLocalSheet : kPropertyFromGlobalSheet,
                      sheet->ValueOffsetAt(kShaderPropTexture, position));
                return &entry;
            }
            const int32_t fallback = entry.words[4];
            if (fallback != -1 && IsBuiltinId(fallback))
            {
                if (const ShaderPropertySheet::TextureEntry* builtin = MatchingBuiltinTexture(fallback, dimension))
                {
                    Write(source, kPropertyFromBuiltin, uint32_t(fallback) & kBuiltinIndexMask);
                    return builtin;
                }
            }
        }
    }
    Write(source, kPropertyDefaulted, kNoIndex);
    return &DefaultTextureEntry(dimension);
}

const int32_t* Buffer(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name,
                      ShaderPropertySourceCode* source)
{
    static const int32_t kNoBuffer = 0;
    if (name == -1)
    {
        Write(source, kPropertyUnnamed, kNoIndex);
        return &kNoBuffer;
    }
    const ShaderPropertySheet* sheets[2] = {local, global};
    for (int which = 0; which < 2; ++which)
    {
        const ShaderPropertySheet* sheet = sheets[which];
        const int32_t position = sheet != nullptr ? sheet->Find(kShaderPropBuffer, name) : -1;
        if (position < 0)
            continue;
        const int32_t* value = reinterpret_cast<const int32_t*>(sheet->ValueAt(kShaderPropBuffer, position));
        if (*value == 0)
            continue;
        Write(source, which == 0 ? kPropertyFromLocalSheet : kPropertyFromGlobalSheet,
              sheet->ValueOffsetAt(kShaderPropBuffer, position));
        return value;
    }
    Write(source, kPropertyDefaulted, kNoIndex);
    return &kNoBuffer;
}

float FloatValue(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name)
{
    ShaderPropertySourceCode source;
    return *Float(local, global, name, &source).value;
}
} // namespace ShaderPropertyLookup

TextureID BindShaderTexture(const ShaderPropertySheet::TextureEntry& entry, int32_t first, int32_t second,
                            ShaderTextureBinding* out)
{
    TextureID texture = TextureID(entry.words[0]);
    if (texture == 0)
        texture = DefaultTextureIdForDimension(entry.words[1]);
    *out = ShaderTextureBinding{first, second, texture};
    return texture;
}

void SetBuiltinShaderTimeValues(float t, float deltaTime, float smoothDeltaTime)
{
    using namespace shaderpropertylookupdetail;
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return;
    BuiltinShaderParamValues& values = static_cast<GfxDeviceBase*>(device)->GetBuiltinParamValues();
    const float dt = std::clamp(deltaTime, kMinimumDeltaTime, kMaximumDeltaTime);
    const float sdt = std::clamp(smoothDeltaTime, kMinimumDeltaTime, kMaximumDeltaTime);
    SetBuiltinVector(values, "_Time", t * 0.05f, t, 2.0f * t, 3.0f * t);
    SetBuiltinVector(values, "_SinTime", std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    SetBuiltinVector(values, "_CosTime", std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    SetBuiltinVector(values, "_PiTime", std::fmod(t, kPi), std::fmod(2.0f * t, kPi), std::fmod(3.0f * t, kPi),
                     std::fmod(4.0f * t, kPi));
    SetBuiltinVector(values, "tessaly_DeltaTime", dt, 1.0f / dt, sdt, 1.0f / sdt);
}
