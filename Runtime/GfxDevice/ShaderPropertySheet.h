#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"

enum ShaderPropertyType : int32_t
{
    kShaderPropFloat = 0,
    kShaderPropVector = 1,
    kShaderPropMatrix = 2,
    kShaderPropTexture = 3,
    kShaderPropBuffer = 4,
};
constexpr int kShaderPropertyTypeCount = 5;

// A set of shader property values by name id: one name array cut into consecutive ranges by type, a
// descriptor word per property (bits 0-19 the byte offset of its first value, bits 20-29 its array element
// count, 0 for a non-array) and the value bytes. The device layer reads sheets to build value buffers, so
// the record lives here; materials and renderers fill it. Not synchronised; a sheet handed to the device
// by reference must not change afterwards.
class ShaderPropertySheet : public ThreadSharedObject
{
public:
    static constexpr int32_t kMaxArraySize = 1023;
    // How a texture property is stored: the same five words as a built-in texture.
    using TextureEntry = BuiltinTextureRecord;

    ShaderPropertySheet() = default;
    explicit ShaderPropertySheet(MemLabel label) : m_Names(label), m_Descriptors(label), m_Values(label) {}
    ~ShaderPropertySheet() override = default;

    // Room for count properties and valueBytes of values, so that adding them allocates once.
    bool ReserveSpace(size_t count, size_t valueBytes);
    size_t ValueByteCount() const { return m_Values.size(); }
    const uint8_t* ValueBytes() const { return m_Values.data(); }

    bool IsEmpty() const { return m_Names.empty(); }
    int32_t Count(ShaderPropertyType type) const { return m_RangeBegin[type + 1] - m_RangeBegin[type]; }
    // The position of the name inside its type's range, -1 when absent; a linear scan (sheets are small).
    int32_t Find(ShaderPropertyType type, int32_t name) const;
    int32_t NameAt(ShaderPropertyType type, int32_t position) const { return m_Names[Slot(type, position)]; }
    // 0 for a non-array property.
    int32_t ArraySizeAt(ShaderPropertyType type, int32_t position) const
    {
        return int32_t((m_Descriptors[Slot(type, position)] >> 20) & 0x3FF);
    }
    uint32_t ValueOffsetAt(ShaderPropertyType type, int32_t position) const
    {
        return m_Descriptors[Slot(type, position)] & 0xFFFFF;
    }
    const uint8_t* ValueAt(ShaderPropertyType type, int32_t position) const
    {
        return m_Values.data() + ValueOffsetAt(type, position);
    }
    const TextureEntry& TextureAt(int32_t position) const
    {
        return *reinterpret_cast<const TextureEntry*>(ValueAt(kShaderPropTexture, position));
    }
    int32_t BufferAt(int32_t position) const;

    // Add the property, or overwrite the one of that name and type. Arrays hold at most kMaxArraySize
    // elements (more is reported and capped); overwriting an array keeps its size and copies what fits.
    void SetFloat(int32_t name, float value) { SetValues(kShaderPropFloat, name, &value, 1, false); }
    void SetVector(int32_t name, const float value[4]) { SetValues(kShaderPropVector, name, value, 1, false); }
    void SetMatrix(int32_t name, const float value[16]) { SetValues(kShaderPropMatrix, name, value, 1, false); }
    void SetArray(ShaderPropertyType type, int32_t name, const void* data, int32_t count)
    {
        SetValues(type, name, data, count, true);
    }
    // fallbackBuiltin -1: no built-in texture stands in for a missing one.
    void SetTexture(int32_t name, TextureID texture, int32_t dimension, int32_t fallbackBuiltin = -1);
    void SetBuffer(int32_t name, int32_t handle);

    static size_t ElementBytes(ShaderPropertyType type);

    // The flat form a copy of the sheet travels in: the six range boundaries, the name ids, the descriptor
    // words, the value bytes and two trailing 32-bit words (zero: the sheet keeps no hashes).
    size_t SerializedSize() const;
    void SerializeTo(uint8_t* destination) const;
    // Replaces the sheet's properties; false, with the sheet left empty, for bytes that are not a flat
    // form whose every value lies inside it.
    bool DeserializeFrom(const uint8_t* bytes, size_t length);

private:
    size_t Slot(ShaderPropertyType type, int32_t position) const { return size_t(m_RangeBegin[type] + position); }
    // The position of a new property of the type holding the bytes; -1 when it cannot be stored.
    int32_t Insert(ShaderPropertyType type, int32_t name, int32_t arraySize, size_t bytes);
    void SetValues(ShaderPropertyType type, int32_t name, const void* data, int32_t count, bool isArray);
    uint8_t* MutableValueAt(ShaderPropertyType type, int32_t position)
    {
        return m_Values.data() + ValueOffsetAt(type, position);
    }

    dynamic_array<int32_t> m_Names;
    dynamic_array<uint32_t> m_Descriptors;
    int32_t m_RangeBegin[kShaderPropertyTypeCount + 1] = {};
    dynamic_array<uint8_t> m_Values;
};
