#include "Runtime/GfxDevice/ShaderPropertySheet.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Runtime/GfxDevice/FastPropertyName.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace
{
constexpr uint32_t kMaxValueOffset = 0xFFFFF;
}

size_t ShaderPropertySheet::ElementBytes(ShaderPropertyType type)
{
    switch (type)
    {
    case kShaderPropFloat:
        return 4;
    case kShaderPropVector:
        return 16;
    case kShaderPropMatrix:
        return 64;
    case kShaderPropTexture:
        return sizeof(TextureEntry);
    default:
        return 4;
    }
}

int32_t ShaderPropertySheet::Find(ShaderPropertyType type, int32_t name) const
{
    for (int32_t slot = m_RangeBegin[type]; slot < m_RangeBegin[type + 1]; ++slot)
        if (m_Names[size_t(slot)] == name)
            return slot - m_RangeBegin[type];
    return -1;
}

bool ShaderPropertySheet::ReserveSpace(size_t count, size_t valueBytes)
{
    return m_Names.reserve(m_Names.size() + count) && m_Descriptors.reserve(m_Descriptors.size() + count) &&
           m_Values.reserve(m_Values.size() + valueBytes);
}

int32_t ShaderPropertySheet::BufferAt(int32_t position) const
{
    int32_t handle;
    std::memcpy(&handle, ValueAt(kShaderPropBuffer, position), sizeof(handle));
    return handle;
}

int32_t ShaderPropertySheet::Insert(ShaderPropertyType type, int32_t name, int32_t arraySize, size_t bytes)
{
    const size_t offset = m_Values.size();
    if (offset + bytes > kMaxValueOffset + 1)
    {
        ErrorString("ShaderPropertySheet: the property values exceed the sheet's addressable size");
        return -1;
    }
    const size_t slot = size_t(m_RangeBegin[type + 1]);
    if (!m_Names.resize(m_Names.size() + 1) || !m_Descriptors.resize(m_Descriptors.size() + 1) ||
        !m_Values.resize(offset + bytes))
    {
        m_Names.resize(size_t(m_RangeBegin[kShaderPropertyTypeCount]));
        m_Descriptors.resize(size_t(m_RangeBegin[kShaderPropertyTypeCount]));
        m_Values.resize(offset);
        return -1;
    }
    const size_t tail = m_Names.size() - 1 - slot;
    std::memmove(m_Names.data() + slot + 1, m_Names.data() + slot, tail * sizeof(int32_t));
    std::memmove(m_Descriptors.data() + slot + 1, m_Descriptors.data() + slot, tail * sizeof(uint32_t));
    m_Names[slot] = name;
    m_Descriptors[slot] = uint32_t(offset) | (uint32_t(arraySize) << 20);
    std::memset(m_Values.data() + offset, 0, bytes);
    for (int next = type + 1; next <= kShaderPropertyTypeCount; ++next)
        ++m_RangeBegin[next];
    return int32_t(slot) - m_RangeBegin[type];
}

void ShaderPropertySheet::SetValues(ShaderPropertyType type, int32_t name, const void* data, int32_t count,
                                    bool isArray)
{
    if (count > kMaxArraySize)
    {
        FastPropertyName property;
        property.index = name;
        ErrorString(FormatToString("Property (%s) exceeds maximum allowed array size (%d). Cap to (%d).",
                                   property.GetName(), count, kMaxArraySize)
                        .c_str());
        count = kMaxArraySize;
    }
    count = std::max(count, 0);
    const size_t elementBytes = ElementBytes(type);
    int32_t position = Find(type, name);
    int32_t stored = count;
    if (position >= 0)
        stored = std::min(count, std::max(1, ArraySizeAt(type, position)));
    else
    {
        position = Insert(type, name, isArray ? count : 0, elementBytes * size_t(std::max(1, count)));
        if (position < 0)
            return;
    }
    uint8_t* destination = MutableValueAt(type, position);
    if (data != nullptr)
        std::memcpy(destination, data, elementBytes * size_t(stored));
    else
        std::memset(destination, 0, elementBytes * size_t(stored));
}

void ShaderPropertySheet::SetTexture(int32_t name, TextureID texture, int32_t dimension, int32_t fallbackBuiltin)
{
    TextureEntry entry;
    entry.words[0] = int32_t(texture);
    entry.words[1] = dimension;
    entry.words[4] = fallbackBuiltin;
    SetValues(kShaderPropTexture, name, &entry, 1, false);
}

void ShaderPropertySheet::SetBuffer(int32_t name, int32_t handle)
{
    SetValues(kShaderPropBuffer, name, &handle, 1, false);
}

namespace
{
constexpr size_t kFlatHeaderBytes = sizeof(int32_t) * (kShaderPropertyTypeCount + 1);
constexpr size_t kFlatTrailerBytes = 2 * sizeof(uint32_t);
} // namespace

size_t ShaderPropertySheet::SerializedSize() const
{
    return kFlatHeaderBytes + m_Names.size() * 2 * sizeof(uint32_t) + m_Values.size() + kFlatTrailerBytes;
}

void ShaderPropertySheet::SerializeTo(uint8_t* destination) const
{
    const auto put = [&destination](const void* data, size_t bytes)
    {
        if (bytes != 0)
            std::memcpy(destination, data, bytes);
        destination += bytes;
    };
    put(m_RangeBegin, kFlatHeaderBytes);
    put(m_Names.data(), m_Names.size() * sizeof(int32_t));
    put(m_Descriptors.data(), m_Descriptors.size() * sizeof(uint32_t));
    put(m_Values.data(), m_Values.size());
    std::memset(destination, 0, kFlatTrailerBytes);
}

bool ShaderPropertySheet::DeserializeFrom(const uint8_t* bytes, size_t length)
{
    const auto clear = [this]
    {
        m_Names.clear();
        m_Descriptors.clear();
        m_Values.clear();
        std::fill(std::begin(m_RangeBegin), std::end(m_RangeBegin), 0);
    };
    clear();
    int32_t ranges[kShaderPropertyTypeCount + 1];
    if (bytes == nullptr || length < kFlatHeaderBytes + kFlatTrailerBytes)
        return false;
    std::memcpy(ranges, bytes, kFlatHeaderBytes);
    if (ranges[0] != 0)
        return false;
    for (int type = 0; type < kShaderPropertyTypeCount; ++type)
        if (ranges[type + 1] < ranges[type])
            return false;
    const auto count = size_t(ranges[kShaderPropertyTypeCount]);
    const size_t fixed = kFlatHeaderBytes + kFlatTrailerBytes;
    if (count > (length - fixed) / (2 * sizeof(uint32_t)))
        return false;
    const size_t valueBytes = length - fixed - count * 2 * sizeof(uint32_t);
    const uint8_t* names = bytes + kFlatHeaderBytes;
    const uint8_t* descriptors = names + count * sizeof(int32_t);
    const uint8_t* values = descriptors + count * sizeof(uint32_t);
    if (!m_Names.resize(count) || !m_Descriptors.resize(count) || !m_Values.resize(valueBytes))
    {
        clear();
        return false;
    }
    if (count != 0)
    {
        std::memcpy(m_Names.data(), names, count * sizeof(int32_t));
        std::memcpy(m_Descriptors.data(), descriptors, count * sizeof(uint32_t));
    }
    if (valueBytes != 0)
        std::memcpy(m_Values.data(), values, valueBytes);
    std::copy(std::begin(ranges), std::end(ranges), std::begin(m_RangeBegin));
    for (int type = 0; type < kShaderPropertyTypeCount; ++type)
    {
        for (int32_t position = 0; position < Count(ShaderPropertyType(type)); ++position)
        {
            const size_t elements = size_t(std::max(1, ArraySizeAt(ShaderPropertyType(type), position)));
            const size_t offset = ValueOffsetAt(ShaderPropertyType(type), position);
            if (offset > valueBytes || elements * ElementBytes(ShaderPropertyType(type)) > valueBytes - offset)
            {
                clear();
                return false;
            }
        }
    }
    return true;
}
