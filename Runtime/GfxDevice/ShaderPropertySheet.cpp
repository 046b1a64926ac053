#include "Runtime/GfxDevice/ShaderPropertySheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "Runtime/GfxDevice/FastPropertyName.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/Hash.h"

namespace shaderpropertysheetdetail
{
constexpr uint32_t kHashSeed = 0x9747B28Cu;
constexpr size_t kTransferHeaderBytes = sizeof(int32_t) * (kShaderPropertyTypeCount + 1);
constexpr size_t kTransferTrailerBytes = 2 * sizeof(uint32_t);

bool ProjectIsLinear()
{
    return ActiveColorSpaceSetting() == 1;
}

template <class T> bool Own(dynamic_array<T>& array)
{
    if (array.owns_data())
        return true;
    dynamic_array<T> copy(array.label());
    if (!copy.assign(array.begin(), array.end()))
        return false;
    array = std::move(copy);
    return true;
}

// A view's storage is not the sheet's: dropping it frees nothing.
template <class T> void DropView(dynamic_array<T>& array)
{
    if (!array.owns_data())
        array.release();
}

void ReportArrayWarning(const std::string& message)
{
    WarningString(message.c_str());
}

// The words of a texture binding.
constexpr int kTextureIdWord = 0;
constexpr int kDimensionWord = 1;
constexpr int kRequiredDimensionWord = 2;
constexpr int kVRUsageWord = 3;
constexpr int kDefaultTextureWord = 4;
constexpr int32_t kTexDimAny = 1;

constexpr const char* kDerivedSuffixes[ShaderPropertySheet::kDerivedVectorCount] = {"_ST", "_TexelSize", "_HDR"};
constexpr float kIdentityScaleOffset[4] = {1.0f, 1.0f, 0.0f, 0.0f};
// Tiling this close to none is none, so that sheets compare and batch alike.
constexpr float kSnapEpsilon = 0.000001f;

const char* DimensionName(int32_t dimension)
{
    static const char* const kNames[] = {"NONE", "any", "2D", "3D", "cubemap", "texarray", "cubearray"};
    return dimension >= 0 && dimension < int32_t(std::size(kNames)) ? kNames[dimension] : "unknown";
}
} // namespace shaderpropertysheetdetail

ShaderPropertySheet::ShaderPropertySheet(MemLabel label, const ShaderPropertySheet& source)
    : m_Names(label), m_Descriptors(label), m_Values(label)
{
    CopyFrom(source);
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
        return sizeof(TexturePropertyEntry);
    default:
        return 4;
    }
}

void ShaderPropertySheet::ClearProperties()
{
    m_Names.clear();
    m_Descriptors.clear();
    m_Values.clear();
    std::fill(std::begin(m_RangeBegin), std::end(m_RangeBegin), 0);
    m_Index.clear();
    m_ContentHash = 0;
    m_LayoutHash = 0;
}

bool ShaderPropertySheet::OwnStorage()
{
    using namespace shaderpropertysheetdetail;
    return Own(m_Names) && Own(m_Descriptors) && Own(m_Values);
}

void ShaderPropertySheet::CopyFrom(const ShaderPropertySheet& source)
{
    using namespace shaderpropertysheetdetail;
    if (&source == this)
        return;
    DropView(m_Names);
    DropView(m_Descriptors);
    DropView(m_Values);
    if (!m_Names.assign(source.m_Names.begin(), source.m_Names.end()) ||
        !m_Descriptors.assign(source.m_Descriptors.begin(), source.m_Descriptors.end()) ||
        !m_Values.assign(source.m_Values.begin(), source.m_Values.end()))
    {
        ClearProperties();
        return;
    }
    std::copy(std::begin(source.m_RangeBegin), std::end(source.m_RangeBegin), std::begin(m_RangeBegin));
    m_ContentHash = source.m_ContentHash;
    m_LayoutHash = source.m_LayoutHash;
    RebuildIndex();
}

void ShaderPropertySheet::Reset(bool keepBuffers)
{
    using namespace shaderpropertysheetdetail;
    DropView(m_Names);
    DropView(m_Descriptors);
    DropView(m_Values);
    ClearProperties();
    if (!keepBuffers)
    {
        m_Names.release();
        m_Descriptors.release();
        m_Values.release();
        m_Index.release();
    }
}

bool ShaderPropertySheet::ReserveSpace(size_t count)
{
    return OwnStorage() && m_Names.reserve(count) && m_Descriptors.reserve(count);
}

bool ShaderPropertySheet::ReserveValueBytes(size_t bytes)
{
    return OwnStorage() && m_Values.reserve(bytes);
}

int32_t ShaderPropertySheet::ScanRange(ShaderPropertyType type, int32_t name) const
{
    for (int32_t slot = m_RangeBegin[type]; slot < m_RangeBegin[type + 1]; ++slot)
        if (m_Names[size_t(slot)] == name)
            return slot - m_RangeBegin[type];
    return -1;
}

void ShaderPropertySheet::InsertIndexEntry(ShaderPropertyType type, int32_t name, int32_t position,
                                           uint32_t valueOffset)
{
    const uint64_t key = IndexKey(type, name);
    const uint32_t mask = uint32_t(m_Index.size()) - 1;
    for (uint32_t slot = IndexSlot(type, name);; slot = (slot + 1) & mask)
    {
        IndexEntry& entry = m_Index[slot];
        if (entry.key == key)
            return;
        if (entry.key == kEmptyIndexKey)
        {
            entry = IndexEntry{key, position, valueOffset};
            return;
        }
    }
}

void ShaderPropertySheet::RebuildIndex()
{
    m_Index.clear();
    const int32_t count = PropertyCount();
    if (count < kIndexedCount)
        return;
    // At most three quarters full, so that a probe sequence stays short.
    uint32_t shift = 28;
    while ((size_t(1) << (32 - shift)) * 3 < size_t(count) * 4)
        --shift;
    if (!m_Index.resize_fill(size_t(1) << (32 - shift), IndexEntry{kEmptyIndexKey, 0, 0}))
    {
        m_Index.clear();
        return;
    }
    m_IndexShift = shift;
    for (int type = 0; type < kShaderPropertyTypeCount; ++type)
        for (int32_t slot = m_RangeBegin[type]; slot < m_RangeBegin[type + 1]; ++slot)
            InsertIndexEntry(ShaderPropertyType(type), m_Names[size_t(slot)], slot - m_RangeBegin[type],
                             m_Descriptors[size_t(slot)] & kOffsetMask);
}

void ShaderPropertySheet::IndexAddition(ShaderPropertyType type, int32_t position, uint32_t valueOffset)
{
    if (m_Index.empty() || size_t(PropertyCount()) * 4 > m_Index.size() * 3)
        RebuildIndex();
    else
        InsertIndexEntry(type, m_Names[Slot(type, position)], position, valueOffset);
}

int32_t ShaderPropertySheet::FindPropertyIndex(int32_t name, ShaderPropertyType kind) const
{
    const int32_t position = Find(kind, name);
    return position < 0 ? -1 : m_RangeBegin[kind] + position;
}

bool ShaderPropertySheet::HasProperty(int32_t name) const
{
    return std::find(m_Names.begin(), m_Names.end(), name) != m_Names.end();
}

int32_t ShaderPropertySheet::BufferAt(int32_t position) const
{
    int32_t handle;
    std::memcpy(&handle, ValueAt(kShaderPropBuffer, position), sizeof(handle));
    return handle;
}

ShaderPropertySheet::AddedProperty ShaderPropertySheet::AddProperty(int32_t name, ShaderPropertyType kind,
                                                                    size_t byteSize, int32_t arrayLength,
                                                                    uint32_t descriptorFlags)
{
    const size_t offset = m_Values.size();
    // Offsets are 20 bits: a value that would end past them could not be addressed.
    if (offset + byteSize > size_t(kOffsetMask) + 1)
    {
        ErrorString("ShaderPropertySheet: the property values exceed the sheet's addressable size");
        return {-1, 0};
    }
    const size_t count = size_t(m_RangeBegin[kShaderPropertyTypeCount]);
    if (!OwnStorage() || !m_Names.resize(count + 1) || !m_Descriptors.resize(count + 1) ||
        !m_Values.resize(offset + byteSize, true))
    {
        m_Names.resize(count);
        m_Descriptors.resize(count);
        m_Values.resize(offset);
        return {-1, 0};
    }
    const size_t slot = size_t(m_RangeBegin[kind + 1]);
    const size_t tail = count - slot;
    std::memmove(m_Names.data() + slot + 1, m_Names.data() + slot, tail * sizeof(int32_t));
    std::memmove(m_Descriptors.data() + slot + 1, m_Descriptors.data() + slot, tail * sizeof(uint32_t));
    m_Names[slot] = name;
    m_Descriptors[slot] = (uint32_t(arrayLength) << 20) | uint32_t(offset) | descriptorFlags;
    if (byteSize != 0)
        std::memset(m_Values.data() + offset, 0, byteSize);
    for (int next = kind + 1; next <= kShaderPropertyTypeCount; ++next)
        ++m_RangeBegin[next];
    IndexAddition(kind, int32_t(slot) - m_RangeBegin[kind], uint32_t(offset));
    return {int32_t(slot), uint32_t(offset)};
}

int32_t ShaderPropertySheet::PositionForWrite(ShaderPropertyType type, int32_t name, uint32_t flags, bool* added)
{
    *added = false;
    const bool colour =
        (flags & kShaderPropertySetGamma) != 0 && (type == kShaderPropFloat || type == kShaderPropVector);
    if ((flags & kShaderPropertySetAppend) == 0)
    {
        const int32_t position = FindPropertyIndex(name, type);
        if (position >= 0)
        {
            if (!OwnStorage())
                return -1;
            if (colour)
                m_Descriptors[size_t(position)] |= kGammaFlag;
            return position;
        }
    }
    *added = true;
    return AddProperty(name, type, ElementBytes(type), 0, colour ? kGammaFlag : 0).position;
}

bool ShaderPropertySheet::ConvertsColor(int32_t position) const
{
    return (m_Descriptors[size_t(position)] & kGammaFlag) != 0 && shaderpropertysheetdetail::ProjectIsLinear();
}

void ShaderPropertySheet::SetFloatValue(int32_t name, float value, uint32_t flags)
{
    bool added;
    const int32_t position = PositionForWrite(kShaderPropFloat, name, flags, &added);
    if (position < 0)
        return;
    MutableFloats(position)[0] = ConvertsColor(position) ? GammaToLinearSpace(value) : value;
}

void ShaderPropertySheet::SetVectorValue(int32_t name, const float value[4], uint32_t flags)
{
    bool added;
    const int32_t position = PositionForWrite(kShaderPropVector, name, flags, &added);
    if (position < 0)
        return;
    float* stored = MutableFloats(position);
    const bool convert = ConvertsColor(position);
    for (int i = 0; i < 3; ++i)
        stored[i] = convert ? GammaToLinearSpace(value[i]) : value[i];
    stored[3] = value[3];
}

void ShaderPropertySheet::SetVectorComponent(int32_t name, int component, const float initial[4], uint32_t flags,
                                             float value)
{
    if (component < 0 || component > 3)
        return;
    bool added;
    const int32_t position = PositionForWrite(kShaderPropVector, name, flags, &added);
    if (position < 0)
        return;
    float* stored = MutableFloats(position);
    const bool convert = ConvertsColor(position);
    if (added)
    {
        for (int i = 0; i < 3; ++i)
            stored[i] = convert ? GammaToLinearSpace(initial[i]) : initial[i];
        stored[3] = initial[3];
    }
    stored[component] = convert ? GammaToLinearSpace(value) : value;
}

void ShaderPropertySheet::SetMatrixValue(int32_t name, const float value[16], uint32_t flags)
{
    bool added;
    const int32_t position = PositionForWrite(kShaderPropMatrix, name, flags & kShaderPropertySetAppend, &added);
    if (position >= 0)
        std::memcpy(MutableFloats(position), value, 64);
}

void ShaderPropertySheet::SetBufferValue(int32_t name, int32_t handle, uint32_t flags)
{
    bool added;
    const int32_t position = PositionForWrite(kShaderPropBuffer, name, flags & kShaderPropertySetAppend, &added);
    if (position >= 0)
        std::memcpy(m_Values.data() + Offset(position), &handle, sizeof(handle));
}

void ShaderPropertySheet::SetTexture(int32_t name, TextureID texture, int32_t dimension, int32_t fallbackBuiltin)
{
    bool added;
    const int32_t position = PositionForWrite(kShaderPropTexture, name, kShaderPropertySetNone, &added);
    if (position < 0)
        return;
    TexturePropertyEntry& stored = TextureEntryAtOffset(Offset(position));
    // An existing property keeps its derived vectors.
    if (added)
        stored = TexturePropertyEntry();
    stored.binding = TextureEntry();
    stored.binding.words[0] = int32_t(texture);
    stored.binding.words[1] = dimension;
    stored.binding.words[4] = fallbackBuiltin;
}

int32_t ShaderPropertySheet::AddTextureProperty(int32_t name, const ShaderTextureDeclaration* declaration)
{
    using namespace shaderpropertysheetdetail;
    const AddedProperty added = AddProperty(name, kShaderPropTexture, sizeof(TexturePropertyEntry), 0, 0);
    if (added.position < 0)
        return -1;
    TexturePropertyEntry entry;
    if (declaration != nullptr)
    {
        entry.binding.words[kRequiredDimensionWord] = declaration->requiredDimension;
        entry.binding.words[kDefaultTextureWord] =
            FastPropertyName::IdFromName(declaration->defaultName != nullptr ? declaration->defaultName : "");
    }
    TextureEntryAtOffset(added.valueOffset) = entry;
    WriteDerivedVector(added.valueOffset, name, kDerivedScaleOffset, kIdentityScaleOffset);
    const ShaderTextureInfo none;
    WriteDerivedVector(added.valueOffset, name, kDerivedTexelSize, none.texelSize);
    WriteDerivedVector(added.valueOffset, name, kDerivedHDRDecode, none.hdrDecode);
    return int32_t(added.valueOffset);
}

int32_t ShaderPropertySheet::FindOrAddTexture(int32_t name)
{
    const int32_t position = FindPropertyIndex(name, kShaderPropTexture);
    if (position >= 0)
        return OwnStorage() ? int32_t(Offset(position)) : -1;
    return AddTextureProperty(name, nullptr);
}

void ShaderPropertySheet::SetTextureIdValue(int32_t name, TextureID texture, int32_t dimension, int32_t vrUsage)
{
    int32_t offset = -1;
    const int32_t position = FindPropertyIndex(name, kShaderPropTexture);
    if (position >= 0)
        offset = OwnStorage() ? int32_t(Offset(position)) : -1;
    else
    {
        const AddedProperty added = AddProperty(name, kShaderPropTexture, sizeof(TexturePropertyEntry), 0, 0);
        if (added.position >= 0)
        {
            offset = int32_t(added.valueOffset);
            TextureEntryAtOffset(added.valueOffset) = TexturePropertyEntry();
        }
    }
    if (offset >= 0)
        AssignTextureBinding(uint32_t(offset), texture, dimension, vrUsage, name);
}

void ShaderPropertySheet::AssignTextureBinding(uint32_t entryOffset, TextureID texture, int32_t dimension,
                                               int32_t vrUsage, int32_t name)
{
    ::AssignTextureBinding(TextureEntryAtOffset(entryOffset).binding, texture, dimension, vrUsage, name);
}

void AssignTextureBinding(BuiltinTextureRecord& binding, TextureID texture, int32_t dimension, int32_t value,
                          int32_t name)
{
    using namespace shaderpropertysheetdetail;
    binding.words[kTextureIdWord] = int32_t(texture);
    binding.words[kDimensionWord] = dimension;
    const int32_t required = binding.words[kRequiredDimensionWord];
    if ((texture != 0 || dimension != 0) && required != kTexDimAny && required != dimension)
    {
        const std::string message =
            FormatToString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                           DimensionName(dimension), DimensionName(required), FastPropertyName::NameOf(name));
        ErrorString(message.c_str());
    }
    binding.words[kVRUsageWord] = value;
}

void ShaderPropertySheet::AssignTextureInfo(uint32_t entryOffset, int32_t name, const ShaderTextureInfo& info)
{
    AssignTextureBinding(entryOffset, info.textureId, info.dimension, info.vrUsage, name);
    WriteDerivedVector(entryOffset, name, kDerivedTexelSize, info.texelSize);
    WriteDerivedVector(entryOffset, name, kDerivedHDRDecode, info.hdrDecode);
}

void ShaderPropertySheet::AssignTexture(int32_t name, const Texture* texture, SheetTextureIdMode mode)
{
    const int32_t offset = FindOrAddTexture(name);
    if (offset < 0)
        return;
    // Texture objects exist only where the graphics module runs, and its unit fills the slot.
    TextureObjectService* textures = GetTextureObjectService();
    const ShaderTextureInfo info =
        texture != nullptr && textures != nullptr ? textures->DescribeForShader(*texture, mode) : ShaderTextureInfo();
    AssignTextureInfo(uint32_t(offset), name, info);
}

void ShaderPropertySheet::SetTextureValue(int32_t name, const Texture* texture)
{
    AssignTexture(name, texture, SheetTextureIdMode::kOwnId);
}

void ShaderPropertySheet::SetTextureValueScaleOffset(int32_t name, const Texture* texture, const float scale[2],
                                                     const float offset[2])
{
    AssignTexture(name, texture, SheetTextureIdMode::kOwnId);
    SetTextureScaleOffset(name, scale, offset);
}

void ShaderPropertySheet::SetDeviceTextureValueScaleOffset(int32_t name, const Texture* texture, const float scale[2],
                                                           const float offset[2])
{
    AssignTexture(name, texture, SheetTextureIdMode::kDeviceId);
    SetTextureScaleOffset(name, scale, offset);
}

void ShaderPropertySheet::SetTextureScaleOffset(int32_t name, const float scale[2], const float offset[2])
{
    const int32_t entryOffset = FindOrAddTexture(name);
    if (entryOffset >= 0)
        WriteScaleOffset(uint32_t(entryOffset), name, scale, offset);
}

void ShaderPropertySheet::SetTextureScaleOffsetComponent(int32_t name, int component, float value)
{
    using namespace shaderpropertysheetdetail;
    if (component < 0 || component > 3)
        return;
    const int32_t entryOffset = FindOrAddTexture(name);
    if (entryOffset < 0)
        return;
    float current[4];
    std::memcpy(current, kIdentityScaleOffset, sizeof(current));
    const int32_t index = TextureEntryAtOffset(uint32_t(entryOffset)).derived[kDerivedScaleOffset];
    if (index >= 0 && index < Count(kShaderPropVector))
        std::memcpy(current, MutableFloats(m_RangeBegin[kShaderPropVector] + index), sizeof(current));
    current[component] = value;
    WriteScaleOffset(uint32_t(entryOffset), name, current, current + 2);
}

void ShaderPropertySheet::SetTextureWithSize(int32_t name, TextureID texture, int32_t width, int32_t height,
                                             float texelWidth, float texelHeight)
{
    const int32_t offset = FindOrAddTexture(name);
    if (offset < 0)
        return;
    ShaderTextureInfo info;
    if (texture != 0)
    {
        info.textureId = texture;
        info.dimension = kTexDim2D;
        const float texelSize[4] = {texelWidth, texelHeight, float(width), float(height)};
        std::memcpy(info.texelSize, texelSize, sizeof(texelSize));
    }
    AssignTextureInfo(uint32_t(offset), name, info);
}

void ShaderPropertySheet::SetTextureFromInfo(int32_t name, const ShaderTextureInfo* info)
{
    const int32_t offset = FindOrAddTexture(name);
    if (offset < 0)
        return;
    AssignTextureInfo(uint32_t(offset), name, info != nullptr && info->textureId != 0 ? *info : ShaderTextureInfo());
}

void ShaderPropertySheet::SetTextureEntry(int32_t name, const TexturePropertyEntry& entry)
{
    const int32_t offset = FindOrAddTexture(name);
    if (offset >= 0)
        TextureEntryAtOffset(uint32_t(offset)) = entry;
}

void ShaderPropertySheet::CopyTextureProperty(int32_t name, const ShaderPropertySheet& source)
{
    const int32_t sourcePosition = source.Find(kShaderPropTexture, name);
    if (sourcePosition < 0)
        return;
    const TexturePropertyEntry sourceEntry = source.TexturePropertyAt(sourcePosition);
    const int32_t offset = FindOrAddTexture(name);
    if (offset < 0)
        return;
    TexturePropertyEntry copy;
    copy.binding = sourceEntry.binding;
    TextureEntryAtOffset(uint32_t(offset)) = copy;
    for (int32_t index : sourceEntry.derived)
        if (index >= 0 && index < source.Count(kShaderPropVector))
            CopyVectorProperty(source, source.RangeBegin(kShaderPropVector) + index);
}

int32_t ShaderPropertySheet::DerivedVectorPosition(uint32_t entryOffset, int32_t name, DerivedVector which)
{
    using namespace shaderpropertysheetdetail;
    const int32_t stored = TextureEntryAtOffset(entryOffset).derived[which];
    // A position handed in with an entry is trusted only inside the range; past it the vector is found
    // again by name.
    if (stored >= 0 && stored < Count(kShaderPropVector))
        return stored;
    const std::string text = std::string(FastPropertyName::NameOf(name)) + kDerivedSuffixes[which];
    const int32_t derivedName = FastPropertyName::IdFromName(text.c_str());
    int32_t position = Find(kShaderPropVector, derivedName);
    if (position >= 0)
        m_Descriptors[Slot(kShaderPropVector, position)] |= kDerivedFlag;
    else
    {
        const AddedProperty added = AddProperty(derivedName, kShaderPropVector, 16, 0, kDerivedFlag);
        if (added.position < 0)
            return -1;
        position = added.position - m_RangeBegin[kShaderPropVector];
    }
    TextureEntryAtOffset(entryOffset).derived[which] = position;
    return position;
}

void ShaderPropertySheet::WriteDerivedVector(uint32_t entryOffset, int32_t name, DerivedVector which,
                                             const float value[4])
{
    const int32_t position = DerivedVectorPosition(entryOffset, name, which);
    if (position >= 0)
        std::memcpy(MutableFloats(m_RangeBegin[kShaderPropVector] + position), value, 4 * sizeof(float));
}

void ShaderPropertySheet::WriteScaleOffset(uint32_t entryOffset, int32_t name, const float scale[2],
                                           const float offset[2])
{
    using namespace shaderpropertysheetdetail;
    float value[4] = {scale[0], scale[1], offset[0], offset[1]};
    if (std::fabs(value[0] - 1.0f) <= kSnapEpsilon && std::fabs(value[1] - 1.0f) <= kSnapEpsilon)
        value[0] = value[1] = 1.0f;
    if (std::fabs(value[2]) <= kSnapEpsilon && std::fabs(value[3]) <= kSnapEpsilon)
        value[2] = value[3] = 0.0f;
    WriteDerivedVector(entryOffset, name, kDerivedScaleOffset, value);
}

void ShaderPropertySheet::AddArrayProperty(int32_t name, ShaderPropertyType kind, int32_t count)
{
    if (count <= 0 || Find(kind, name) >= 0)
        return;
    if (count > kMaxArraySize)
    {
        shaderpropertysheetdetail::ReportArrayWarning(
            FormatToString("Property (%s) exceeds maximum allowed array size (%d). Cap to (%d).",
                           FastPropertyName::NameOf(name), count, kMaxArraySize));
        count = kMaxArraySize;
    }
    const size_t elementBytes = kind == kShaderPropFloat ? 4 : kind == kShaderPropVector ? 16 : 64;
    AddProperty(name, kind, elementBytes * size_t(count), count, 0);
}

int32_t ShaderPropertySheet::SetArrayValues(int32_t name, ShaderPropertyType kind, const void* source,
                                            size_t elementSize, size_t count)
{
    using namespace shaderpropertysheetdetail;
    if (count == 0)
        return -1;
    if (elementSize < ElementBytes(kind))
    {
        ErrorString(FormatToString("Property (%s): array elements of %zu bytes are smaller than the %zu bytes of "
                                   "its kind; the values are not set.",
                                   FastPropertyName::NameOf(name), elementSize, ElementBytes(kind))
                        .c_str());
        return -1;
    }
    int32_t position = FindPropertyIndex(name, kind);
    size_t bytes = 0;
    if (position < 0)
    {
        if (count > size_t(kMaxArraySize))
            ReportArrayWarning(FormatToString("Property (%s) exceeds maximum allowed array size (%zu). Cap to (%d).",
                                              FastPropertyName::NameOf(name), count, kMaxArraySize));
        if (count > (size_t(kOffsetMask) + 1) / elementSize)
        {
            ErrorString("ShaderPropertySheet: the property values exceed the sheet's addressable size");
            return -1;
        }
        bytes = count * elementSize;
        position = AddProperty(name, kind, bytes, int32_t(std::min(count, size_t(kMaxArraySize))), 0).position;
        if (position < 0)
            return -1;
    }
    else
    {
        if (!OwnStorage())
            return -1;
        const size_t length = size_t((m_Descriptors[size_t(position)] >> 20) & 0x3FF);
        if (count > length)
        {
            ReportArrayWarning(
                FormatToString("Property (%s) exceeds previous array size (%zu vs %zu). Cap to previous size.",
                               FastPropertyName::NameOf(name), count, length));
            count = length;
        }
        // Values are appended in order: the property's bytes end where the next one's begin.
        const uint32_t offset = Offset(position);
        uint32_t end = uint32_t(m_Values.size());
        for (uint32_t descriptor : m_Descriptors)
            if ((descriptor & kOffsetMask) > offset)
                end = std::min(end, descriptor & kOffsetMask);
        bytes = std::min(count * elementSize, size_t(end - offset));
    }
    uint8_t* destination = m_Values.data() + Offset(position);
    if (bytes != 0)
    {
        if (source != nullptr)
            std::memcpy(destination, source, bytes);
        else
            std::memset(destination, 0, bytes);
    }
    return position;
}

ShaderPropertySheet::ArrayView ShaderPropertySheet::GetArray(int32_t position) const
{
    const auto length = int32_t((m_Descriptors[size_t(position)] >> 20) & 0x3FF);
    if (length == 0)
        return {nullptr, 0};
    return {m_Values.data() + Offset(position), length};
}

const float* ShaderPropertySheet::ArrayFloats(int32_t position) const
{
    const ArrayView array = GetArray(position);
    return reinterpret_cast<const float*>(array.values);
}

float ShaderPropertySheet::GetFloat(int32_t position) const
{
    float value;
    std::memcpy(&value, m_Values.data() + Offset(position), sizeof(value));
    return ConvertsColor(position) ? LinearToGammaSpace(value) : value;
}

Vector4f ShaderPropertySheet::GetVector(int32_t position) const
{
    float value[4];
    std::memcpy(value, m_Values.data() + Offset(position), sizeof(value));
    if (ConvertsColor(position))
        for (int i = 0; i < 3; ++i)
            value[i] = LinearToGammaSpace(value[i]);
    return Vector4f(value[0], value[1], value[2], value[3]);
}

void ShaderPropertySheet::CopyVectorProperty(const ShaderPropertySheet& source, int32_t sourcePosition)
{
    float value[4];
    std::memcpy(value, source.m_Values.data() + source.Offset(sourcePosition), sizeof(value));
    const int32_t name = source.m_Names[size_t(sourcePosition)];
    SetVectorValue(name, value, kShaderPropertySetNone);
    const int32_t position = FindPropertyIndex(name, kShaderPropVector);
    if (position >= 0)
        m_Descriptors[size_t(position)] |= source.m_Descriptors[size_t(sourcePosition)] & (kGammaFlag | kDerivedFlag);
}

uint32_t ShaderPropertySheet::ComputeHash()
{
    using namespace shaderpropertysheetdetail;
    const size_t count = size_t(PropertyCount());
    if (count == 0)
    {
        m_ContentHash = 0;
        m_LayoutHash = 0;
        return 0;
    }
    uint32_t hash = MurmurHash2A(m_Names.data(), count * sizeof(int32_t), kHashSeed);
    hash = MurmurHash2A(m_Descriptors.data(), count * sizeof(uint32_t), hash);
    m_LayoutHash = hash;
    m_ContentHash = MurmurHash2A(m_Values.data(), m_Values.size(), m_LayoutHash);
    return m_ContentHash;
}

size_t ShaderPropertySheet::GetTransferSize() const
{
    using namespace shaderpropertysheetdetail;
    return kTransferHeaderBytes + m_Names.size() * 2 * sizeof(uint32_t) + m_Values.size() + kTransferTrailerBytes;
}

void ShaderPropertySheet::WriteTransferForm(uint8_t* destination) const
{
    using namespace shaderpropertysheetdetail;
    const auto put = [&destination](const void* data, size_t bytes)
    {
        if (bytes != 0)
            std::memcpy(destination, data, bytes);
        destination += bytes;
    };
    put(m_RangeBegin, kTransferHeaderBytes);
    put(m_Names.data(), m_Names.size() * sizeof(int32_t));
    put(m_Descriptors.data(), m_Descriptors.size() * sizeof(uint32_t));
    put(m_Values.data(), m_Values.size());
    put(&m_ContentHash, sizeof(m_ContentHash));
    put(&m_LayoutHash, sizeof(m_LayoutHash));
}

bool ShaderPropertySheet::AttachTransferForm(const uint8_t* bytes, size_t size)
{
    using namespace shaderpropertysheetdetail;
    Reset(false);
    if (bytes == nullptr || size < kTransferHeaderBytes + kTransferTrailerBytes ||
        reinterpret_cast<uintptr_t>(bytes) % alignof(int32_t) != 0)
        return false;
    int32_t ranges[kShaderPropertyTypeCount + 1];
    std::memcpy(ranges, bytes, kTransferHeaderBytes);
    if (ranges[0] != 0)
        return false;
    for (int type = 0; type < kShaderPropertyTypeCount; ++type)
        if (ranges[type + 1] < ranges[type])
            return false;
    const auto count = size_t(ranges[kShaderPropertyTypeCount]);
    const size_t fixed = kTransferHeaderBytes + kTransferTrailerBytes;
    if (count > (size - fixed) / (2 * sizeof(uint32_t)))
        return false;
    const size_t valueBytes = size - fixed - count * 2 * sizeof(uint32_t);
    // The view is only read; the setters copy it before they write.
    auto* names = reinterpret_cast<int32_t*>(const_cast<uint8_t*>(bytes + kTransferHeaderBytes));
    auto* descriptors = reinterpret_cast<uint32_t*>(names + count);
    auto* values = reinterpret_cast<uint8_t*>(descriptors + count);
    for (int type = 0; type < kShaderPropertyTypeCount; ++type)
    {
        for (int32_t slot = ranges[type]; slot < ranges[type + 1]; ++slot)
        {
            const uint32_t descriptor = descriptors[slot];
            const size_t elements = std::max<size_t>(1, (descriptor >> 20) & 0x3FF);
            const size_t offset = descriptor & kOffsetMask;
            if (offset > valueBytes || elements * ElementBytes(ShaderPropertyType(type)) > valueBytes - offset)
                return false;
        }
    }
    m_Names.assign_external(names, count, count);
    m_Descriptors.assign_external(descriptors, count, count);
    m_Values.assign_external(values, valueBytes, valueBytes);
    std::copy(std::begin(ranges), std::end(ranges), std::begin(m_RangeBegin));
    std::memcpy(&m_ContentHash, values + valueBytes, sizeof(m_ContentHash));
    std::memcpy(&m_LayoutHash, values + valueBytes + sizeof(m_ContentHash), sizeof(m_LayoutHash));
    return true;
}
