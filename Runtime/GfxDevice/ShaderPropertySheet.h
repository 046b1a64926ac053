#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderTextureInfo.h"
#include "Runtime/GfxDevice/TextureObjectService.h"

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Math/Vector4.h"

enum ShaderPropertyType : int32_t
{
    kShaderPropFloat = 0,
    kShaderPropVector = 1,
    kShaderPropMatrix = 2,
    kShaderPropTexture = 3,
    kShaderPropBuffer = 4,
};
constexpr int kShaderPropertyTypeCount = 5;

// The flags word of the setters.
enum ShaderPropertySetFlags : uint32_t
{
    kShaderPropertySetNone = 0,
    // The value is a colour in gamma space: the property is marked so and its value converted to linear
    // space when the project renders in linear space.
    kShaderPropertySetGamma = 1,
    // The caller knows the name is not in the kind's range yet: it is added without a search.
    kShaderPropertySetAppend = 2,
};

// A shader's declaration of a texture property: the dimension it requires (1 accepts any) and the
// name of its default texture ("white", "bump", possibly empty).
struct ShaderTextureDeclaration
{
    int32_t requiredDimension = 1;
    const char* defaultName = "";
};

// A set of shader property values by name id: one name array cut into consecutive ranges by kind, a
// descriptor word per property and the value bytes, so that the whole sheet copies, hashes and travels to
// the render thread as a few blocks. Descriptor: bits 0-19 the byte offset of the value, bits 20-29 the
// array length (0 for a single value), bit 30 the gamma flag, bit 31 the derived flag (a vector made for a
// texture). Values are appended in the order properties are added, so offsets never change; adding a
// property of a lower kind moves the positions of every higher one. Positions are indices into the whole
// name array unless a function says "in the kind's range". Not synchronised: one thread builds a sheet,
// others read it through references or the transfer form.
// Look-ups: a sheet of kIndexedCount properties or more keeps an open-addressed index by name and kind
// beside the arrays (rebuilt whenever they change other than by an addition), so that a material's
// parameters are found in one or two probes; smaller sheets and transfer-form views scan their range.
class ShaderPropertySheet : public ThreadSharedObject
{
public:
    static constexpr int32_t kMaxArraySize = 1023;
    static constexpr uint32_t kOffsetMask = 0xFFFFF;
    static constexpr uint32_t kGammaFlag = 1u << 30;
    static constexpr uint32_t kDerivedFlag = 1u << 31;
    // What programs read of a texture property: the same five words as a built-in texture (id,
    // dimension, required dimension, VR usage, default texture name).
    using TextureEntry = BuiltinTextureRecord;
    enum DerivedVector
    {
        kDerivedScaleOffset = 0, // "_ST"
        kDerivedTexelSize = 1,   // "_TexelSize"
        kDerivedHDRDecode = 2,   // "_HDR"
        kDerivedVectorCount = 3,
    };
    // A texture property's value: its binding, then where its derived vectors sit in the vector range
    // (-1 until made). Positions within the range survive additions, which shift the range whole.
    struct TexturePropertyEntry
    {
        TextureEntry binding;
        int32_t derived[kDerivedVectorCount] = {-1, -1, -1};
    };

    struct AddedProperty
    {
        int32_t position; // -1 when the values would pass the 20-bit offsets or memory ran out
        uint32_t valueOffset;
    };
    struct ArrayView
    {
        const uint8_t* values;
        int32_t length;
    };

    static constexpr int32_t kIndexedCount = 8;

    ShaderPropertySheet() = default;
    explicit ShaderPropertySheet(MemLabel label) : m_Names(label), m_Descriptors(label), m_Values(label), m_Index(label)
    {
    }
    // A copy of the source's properties and hashes with its arrays under the label.
    ShaderPropertySheet(MemLabel label, const ShaderPropertySheet& source);
    ~ShaderPropertySheet() override = default;

    // A sheet with extra data of its own answers true.
    virtual bool HasDynamicData() const { return false; }

    // This sheet's labels stay; an attached view becomes an owned copy.
    void CopyFrom(const ShaderPropertySheet& source);
    // Empties the sheet. keepBuffers keeps the owned storage for refilling; a view is dropped either way,
    // freeing nothing.
    void Reset(bool keepBuffers);
    bool ReserveSpace(size_t count);
    bool ReserveValueBytes(size_t bytes);
    size_t ValueByteCount() const { return m_Values.size(); }
    const uint8_t* ValueBytes() const { return m_Values.data(); }

    bool IsEmpty() const { return m_Names.empty(); }
    int32_t PropertyCount() const { return m_RangeBegin[kShaderPropertyTypeCount]; }
    int32_t Count(ShaderPropertyType type) const { return m_RangeBegin[type + 1] - m_RangeBegin[type]; }
    int32_t RangeBegin(ShaderPropertyType type) const { return m_RangeBegin[type]; }
    // The position of the first property of that name in its kind's range, -1 when absent.
    int32_t Find(ShaderPropertyType type, int32_t name) const
    {
        if (m_Index.empty())
            return ScanRange(type, name);
        const IndexEntry* entry = FindIndexEntry(type, name);
        return entry != nullptr ? entry->position : -1;
    }
    // The same as a position in the whole sheet.
    int32_t FindPropertyIndex(int32_t name, ShaderPropertyType kind) const;
    bool HasProperty(int32_t name) const;
    // The value offset of the first property of that name and kind, -1 when absent.
    int32_t IndexOfFloat(int32_t name) const { return IndexOf(kShaderPropFloat, name); }
    int32_t IndexOfVector(int32_t name) const { return IndexOf(kShaderPropVector, name); }
    int32_t IndexOfMatrix(int32_t name) const { return IndexOf(kShaderPropMatrix, name); }
    int32_t IndexOfTexture(int32_t name) const { return IndexOf(kShaderPropTexture, name); }
    int32_t IndexOfBuffer(int32_t name) const { return IndexOf(kShaderPropBuffer, name); }

    int32_t NameAt(ShaderPropertyType type, int32_t position) const { return m_Names[Slot(type, position)]; }
    uint32_t DescriptorAt(int32_t position) const { return m_Descriptors[size_t(position)]; }
    // 0 for a non-array property.
    int32_t ArraySizeAt(ShaderPropertyType type, int32_t position) const
    {
        return int32_t((m_Descriptors[Slot(type, position)] >> 20) & 0x3FF);
    }
    uint32_t ValueOffsetAt(ShaderPropertyType type, int32_t position) const
    {
        return m_Descriptors[Slot(type, position)] & kOffsetMask;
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

    // Add the property, or overwrite the one of that name and kind; see ShaderPropertySetFlags.
    void SetFloatValue(int32_t name, float value, uint32_t flags = kShaderPropertySetNone);
    void SetVectorValue(int32_t name, const float value[4], uint32_t flags = kShaderPropertySetNone);
    // A new vector starts as initial; then the one component is set (converted like the others when the
    // property is a colour, w included).
    void SetVectorComponent(int32_t name, int component, const float initial[4], uint32_t flags, float value);
    // Matrices and buffers are never colours: only the append flag counts.
    void SetMatrixValue(int32_t name, const float value[16], uint32_t flags = kShaderPropertySetNone);
    void SetBufferValue(int32_t name, int32_t handle, uint32_t flags = kShaderPropertySetNone);
    // fallbackBuiltin -1: no built-in texture stands in for a missing one.
    void SetTexture(int32_t name, TextureID texture, int32_t dimension, int32_t fallbackBuiltin = -1);

    // Appends a texture property bound to nothing, with the declaration's required dimension and default
    // texture (none without one), then its "_ST", "_TexelSize" and "_HDR" vectors at their defaults. The
    // value offset, or -1 when the sheet cannot grow.
    int32_t AddTextureProperty(int32_t name, const ShaderTextureDeclaration* declaration);
    int32_t FindOrAddTexture(int32_t name);
    // Binds without touching the derived vectors; a new property gets none.
    void SetTextureIdValue(int32_t name, TextureID texture, int32_t dimension, int32_t vrUsage);
    // Binds the texture (null for none) by the id it was made with and its data size, and brings its
    // "_TexelSize" and "_HDR" up to date.
    void SetTextureValue(int32_t name, const Texture* texture);
    void SetTextureValueScaleOffset(int32_t name, const Texture* texture, const float scale[2], const float offset[2]);
    // The same by the id and size the texture gives the device.
    void SetDeviceTextureValueScaleOffset(int32_t name, const Texture* texture, const float scale[2],
                                          const float offset[2]);
    // Scale and offset within a millionth of (1, 1) and (0, 0) are written as exactly those.
    void SetTextureScaleOffset(int32_t name, const float scale[2], const float offset[2]);
    // Component 0, 1 scale x, y; 2, 3 offset x, y.
    void SetTextureScaleOffsetComponent(int32_t name, int component, float value);
    // A 2D texture known only by id and size; id 0 binds nothing.
    void SetTextureWithSize(int32_t name, TextureID texture, int32_t width, int32_t height, float texelWidth,
                            float texelHeight);
    // Null or an info with id 0 binds nothing.
    void SetTextureFromInfo(int32_t name, const ShaderTextureInfo* info);
    // Stores the entry as given, derived positions included.
    void SetTextureEntry(int32_t name, const TexturePropertyEntry& entry);
    // The source's binding and derived vectors of that name; this sheet's entry then finds the vectors
    // by name at its next derived write.
    void CopyTextureProperty(int32_t name, const ShaderPropertySheet& source);
    const TexturePropertyEntry& TexturePropertyAt(int32_t position) const
    {
        return *reinterpret_cast<const TexturePropertyEntry*>(ValueAt(kShaderPropTexture, position));
    }

    // The primitive under the setters: inserts the name at the end of its kind's range with byteSize new,
    // unset value bytes.
    AddedProperty AddProperty(int32_t name, ShaderPropertyType kind, size_t byteSize, int32_t arrayLength,
                              uint32_t descriptorFlags);
    // An array of count elements (capped to kMaxArraySize with a warning) whose values the caller fills;
    // nothing when count is 0 or the name is there already.
    void AddArrayProperty(int32_t name, ShaderPropertyType kind, int32_t count);
    // Copies count elements of elementSize bytes (zeros for a null source) into the array of that name,
    // adding it when absent; an existing array takes only as many as it holds. The position, or -1 for
    // count 0 and for an element size below the kind's, whose readers would run past the values.
    int32_t SetArrayValues(int32_t name, ShaderPropertyType kind, const void* source, size_t elementSize, size_t count);
    // (null, 0) for a single value.
    ArrayView GetArray(int32_t position) const;
    const float* GetFloatArray(int32_t position) const { return ArrayFloats(position); }
    const float* GetVectorArray(int32_t position) const { return ArrayFloats(position); }
    const float* GetMatrixArray(int32_t position) const { return ArrayFloats(position); }

    // The stored value, back in gamma space for a colour when the project renders in linear space.
    float GetFloat(int32_t position) const;
    Vector4f GetVector(int32_t position) const;

    // Sets the source's vector here without conversion flags, then carries its gamma and derived flags over.
    void CopyVectorProperty(const ShaderPropertySheet& source, int32_t sourcePosition);

    // Sets and returns the content hash (over names, descriptors and values); the layout hash covers the
    // names and descriptors alone. Both 0 for an empty sheet.
    uint32_t ComputeHash();
    uint32_t ContentHash() const { return m_ContentHash; }
    uint32_t LayoutHash() const { return m_LayoutHash; }

    static size_t ElementBytes(ShaderPropertyType type);

    // The form a sheet travels to the render thread in: the six range boundaries, the names, the
    // descriptors, the values, then the content and the layout hash.
    size_t GetTransferSize() const;
    void WriteTransferForm(uint8_t* destination) const;
    // Makes the sheet a view of the bytes (4-byte aligned), which must outlive it and are only read;
    // false, with the sheet left empty, for bytes that are not a transfer form whose every value lies
    // inside them.
    bool AttachTransferForm(const uint8_t* bytes, size_t size);

private:
    // One property of the index: its name and kind as one key, its position in the kind's range and its
    // value offset (both stable: additions go to the end of their range and of the values).
    struct IndexEntry
    {
        uint64_t key;
        int32_t position;
        uint32_t valueOffset;
    };
    static constexpr uint64_t kEmptyIndexKey = ~uint64_t(0);
    static uint64_t IndexKey(ShaderPropertyType type, int32_t name)
    {
        return uint64_t(uint32_t(name)) | (uint64_t(uint32_t(type)) << 32);
    }
    // Fibonacci hashing of name and kind; the index's size is a power of two.
    uint32_t IndexSlot(ShaderPropertyType type, int32_t name) const
    {
        return ((uint32_t(name) ^ (uint32_t(type) << 29)) * 0x9E3779B1u) >> m_IndexShift;
    }
    const IndexEntry* FindIndexEntry(ShaderPropertyType type, int32_t name) const
    {
        const uint64_t key = IndexKey(type, name);
        const uint32_t mask = uint32_t(m_Index.size()) - 1;
        for (uint32_t slot = IndexSlot(type, name);; slot = (slot + 1) & mask)
        {
            const IndexEntry& entry = m_Index[slot];
            if (entry.key == key)
                return &entry;
            if (entry.key == kEmptyIndexKey)
                return nullptr;
        }
    }
    int32_t IndexOf(ShaderPropertyType type, int32_t name) const
    {
        if (m_Index.empty())
        {
            const int32_t position = ScanRange(type, name);
            return position < 0 ? -1 : int32_t(ValueOffsetAt(type, position));
        }
        const IndexEntry* entry = FindIndexEntry(type, name);
        return entry != nullptr ? int32_t(entry->valueOffset) : -1;
    }
    int32_t ScanRange(ShaderPropertyType type, int32_t name) const;
    // Adds the property just placed at the end of its range, keeping the first of a name and kind; builds
    // or grows the index when the sheet reaches or outgrows it. An index that cannot grow is dropped, and
    // look-ups scan.
    void IndexAddition(ShaderPropertyType type, int32_t position, uint32_t valueOffset);
    void InsertIndexEntry(ShaderPropertyType type, int32_t name, int32_t position, uint32_t valueOffset);
    size_t Slot(ShaderPropertyType type, int32_t position) const { return size_t(m_RangeBegin[type] + position); }
    const float* ArrayFloats(int32_t position) const;
    // The position of the property of that kind to write; adds it when missing or when flags ask for it.
    int32_t PositionForWrite(ShaderPropertyType type, int32_t name, uint32_t flags, bool* added);
    float* MutableFloats(int32_t position) { return reinterpret_cast<float*>(m_Values.data() + Offset(position)); }
    uint32_t Offset(int32_t position) const { return m_Descriptors[size_t(position)] & kOffsetMask; }
    bool ConvertsColor(int32_t position) const;
    TexturePropertyEntry& TextureEntryAtOffset(uint32_t valueOffset)
    {
        return *reinterpret_cast<TexturePropertyEntry*>(m_Values.data() + valueOffset);
    }
    // Stores id and dimension, reporting a dimension the property does not take (and binding it all the
    // same), then the VR usage.
    void AssignTextureBinding(uint32_t entryOffset, TextureID texture, int32_t dimension, int32_t vrUsage,
                              int32_t name);
    void AssignTextureInfo(uint32_t entryOffset, int32_t name, const ShaderTextureInfo& info);
    void AssignTexture(int32_t name, const Texture* texture, SheetTextureIdMode mode);
    // The derived vector's position in the vector range, made (or adopted under its name) when the entry
    // has none; -1 when the sheet cannot grow.
    int32_t DerivedVectorPosition(uint32_t entryOffset, int32_t name, DerivedVector which);
    void WriteDerivedVector(uint32_t entryOffset, int32_t name, DerivedVector which, const float value[4]);
    void WriteScaleOffset(uint32_t entryOffset, int32_t name, const float scale[2], const float offset[2]);
    void ClearProperties();

protected:
    // Setters on an attached view first copy it: the bytes it shows are not the sheet's to write.
    bool OwnStorage();
    // After names moved in their ranges other than by AddProperty.
    void RebuildIndex();

    // The render loops' dynamic sheet commits its queued additions straight into the arrays.
    dynamic_array<int32_t> m_Names;
    dynamic_array<uint32_t> m_Descriptors;
    int32_t m_RangeBegin[kShaderPropertyTypeCount + 1] = {};
    dynamic_array<uint8_t> m_Values;
    uint32_t m_ContentHash = 0;
    uint32_t m_LayoutHash = 0;

private:
    // Empty below kIndexedCount properties and for a view.
    dynamic_array<IndexEntry> m_Index;
    uint32_t m_IndexShift = 32;
};
static_assert(sizeof(ShaderPropertySheet::TexturePropertyEntry) == 32);

// Binds the texture (id and dimension) and the value to a texture binding of the property name: a
// texture whose dimension is not the one the binding requires is reported and bound all the same.
void AssignTextureBinding(BuiltinTextureRecord& binding, TextureID texture, int32_t dimension, int32_t value,
                          int32_t name);
