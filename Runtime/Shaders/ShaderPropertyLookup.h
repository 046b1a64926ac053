#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"

// Where a looked-up shader value came from, so that parameter bindings can refresh the values that may
// change. Stored as one 64-bit word: the source in the high half, an index in the low half.
enum ShaderPropertySource : uint32_t
{
    kPropertyFromLocalSheet = 0,
    kPropertyFromGlobalSheet = 1,
    kPropertyFromBuiltin = 2,
    kPropertyUnnamed = 3,
    kPropertyDefaulted = 4,
};

struct ShaderPropertySourceCode
{
    uint64_t word = 0;

    static ShaderPropertySourceCode Make(ShaderPropertySource source, uint32_t index)
    {
        return ShaderPropertySourceCode{(uint64_t(source) << 32) | index};
    }
    ShaderPropertySource Source() const { return ShaderPropertySource(word >> 32); }
    // Sheets: the position among the kind's properties for numbers, the value's byte offset for textures
    // and buffers; built-ins: the built-in index; 0xFFFFFFFF otherwise.
    uint32_t Index() const { return uint32_t(word); }
};

template <class T> struct ShaderPropertyValue
{
    const T* value;
    // Elements at value: 1 for single values, defaults and built-in floats.
    int32_t count;
};

// The look-ups every program parameter and property-bound render state goes through: the local sheet,
// then the global one, with built-in ids read from the device's built-in tables. Either sheet may be
// null. Any thread; the sheets must not change meanwhile.
namespace ShaderPropertyLookup
{
ShaderPropertyValue<float> Float(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name,
                                 ShaderPropertySourceCode* source);
ShaderPropertyValue<Vector4f> Vector(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name,
                                     ShaderPropertySourceCode* source);
ShaderPropertyValue<Matrix4x4f> Matrix(const ShaderPropertySheet* local, const ShaderPropertySheet* global,
                                       int32_t name, ShaderPropertySourceCode* source);
// A requested dimension of 1 takes any dimension.
const ShaderPropertySheet::TextureEntry* Texture(const ShaderPropertySheet* local, const ShaderPropertySheet* global,
                                                 int32_t name, int32_t dimension, ShaderPropertySourceCode* source);
// A stored handle of 0 counts as absent.
const int32_t* Buffer(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name,
                      ShaderPropertySourceCode* source);

// The first value only, for render state bound to a property.
float FloatValue(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int32_t name);
} // namespace ShaderPropertyLookup

// What a program binds for a texture entry: the two values, then the entry's texture or, when it has
// none, the default texture of its dimension.
struct ShaderTextureBinding
{
    int32_t first;
    int32_t second;
    TextureID texture;
};
TextureID BindShaderTexture(const ShaderPropertySheet::TextureEntry& entry, int32_t first, int32_t second,
                            ShaderTextureBinding* out);

// Writes "_Time", "_SinTime", "_CosTime", "_PiTime" and "tessaly_DeltaTime" into the main-thread device's
// built-in vectors for the time t; both delta times are limited to [0.005, 0.2]. The caller reads the time
// manager. Main thread only.
void SetBuiltinShaderTimeValues(float time, float deltaTime, float smoothDeltaTime);
