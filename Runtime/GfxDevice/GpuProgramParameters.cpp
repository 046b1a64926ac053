#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"

namespace
{
bool IsInstancingBufferName(const char* name)
{
    return std::strcmp(name, "TessalyDrawCallInfo") == 0 || std::strncmp(name, "TessalyInstancing", 17) == 0;
}

int32_t ResolveName(const char* name)
{
    FastPropertyName id;
    id.AssignFromName(name);
    return id.index;
}

// Binary-search insertion keeps the list sorted and unique.
void NoteUsedName(GpuProgramParameters::UsedNames* usedNames, int32_t name)
{
    if (usedNames == nullptr || IsBuiltinPropertyName(name))
        return;
    int32_t* position = std::lower_bound(usedNames->begin(), usedNames->end(), name);
    if (position != usedNames->end() && *position == name)
        return;
    const size_t at = size_t(position - usedNames->begin());
    if (!usedNames->resize(usedNames->size() + 1))
        return;
    std::memmove(usedNames->data() + at + 1, usedNames->data() + at, (usedNames->size() - 1 - at) * sizeof(int32_t));
    (*usedNames)[at] = name;
}

bool TypeOrderLess(const ValueParameter& a, const ValueParameter& b)
{
    if (a.rowCount != b.rowCount)
        return a.rowCount < b.rowCount;
    if (a.colCount != b.colCount)
        return a.colCount < b.colCount;
    return !a.IsMatrix() && b.IsMatrix();
}

struct TypeCounts
{
    int32_t floats = 0;
    int32_t vectors = 0;
    int32_t matrices = 0;
};

// Sorts the block and returns its counts and its byte size in a value buffer.
int32_t ReadyBlock(dynamic_array<ValueParameter>& values, TypeCounts& counts)
{
    std::stable_sort(values.begin(), values.end(), TypeOrderLess);
    int32_t bytes = 4;
    for (const ValueParameter& value : values)
    {
        if (value.IsMatrix())
            ++counts.matrices;
        else if (value.colCount == 1)
            ++counts.floats;
        else
            ++counts.vectors;
        bytes += int32_t(4 + value.ElementBytes() * value.ElementCount());
    }
    return bytes;
}

ShaderPropertyType SheetTypeOf(const ValueParameter& value)
{
    return value.IsMatrix() ? kShaderPropMatrix : value.colCount == 1 ? kShaderPropFloat : kShaderPropVector;
}

// Appends bytes to the caller's array; within the reserved capacity nothing allocates.
class ValueWriter
{
public:
    ValueWriter(dynamic_array<uint8_t>& out) : m_Out(out), m_Start(out.size()) {}

    // Room for count bytes at the end; null when the array cannot grow.
    uint8_t* Grow(size_t count)
    {
        const size_t at = m_Out.size();
        if (!m_Out.resize(at + count))
            return nullptr;
        return m_Out.data() + at;
    }
    bool Put32(uint32_t value)
    {
        uint8_t* destination = Grow(4);
        if (destination == nullptr)
            return false;
        std::memcpy(destination, &value, 4);
        return true;
    }
    // Where the next byte goes, counted from the start of this value buffer.
    int64_t Position() const { return int64_t(m_Out.size() - m_Start); }

private:
    dynamic_array<uint8_t>& m_Out;
    size_t m_Start;
};

struct ValueSource
{
    const uint8_t* data = nullptr;
    uint32_t count = 1;
    int32_t patchIndex = -1;
    bool patched = true; // false for sheetA and unset names
};

const BuiltinShaderParamValues* MainDeviceBuiltins()
{
    const GfxDevice* device = GfxDeviceInstance();
    return device != nullptr ? &device->GetBuiltinParamValues() : nullptr;
}

bool FindInSheet(const ShaderPropertySheet* sheet, ShaderPropertyType type, int32_t name, ValueSource& source,
                 bool patched)
{
    if (sheet == nullptr)
        return false;
    const int32_t position = sheet->Find(type, name);
    if (position < 0)
        return false;
    source.data = sheet->ValueAt(type, position);
    source.count = uint32_t(std::max(1, sheet->ArraySizeAt(type, position)));
    source.patchIndex = position;
    source.patched = patched;
    return true;
}

ValueSource FindValue(const ValueParameter& parameter, const ShaderPropertySheet* sheetA,
                      const ShaderPropertySheet* sheetB, const BuiltinShaderParamValues* builtins)
{
    ValueSource source;
    if (parameter.name == -1)
    {
        source.patched = false;
        return source;
    }
    if (IsBuiltinPropertyName(parameter.name))
    {
        const uint32_t tag = uint32_t(parameter.name) & FastPropertyName::kBuiltinTagMask;
        const int32_t index = int32_t(uint32_t(parameter.name) & ~FastPropertyName::kBuiltinTagMask);
        if (builtins == nullptr)
            return source;
        if (tag == FastPropertyName::kBuiltinVectorTag && !parameter.IsMatrix() && index < kBuiltinVectorCount)
        {
            source.data = reinterpret_cast<const uint8_t*>(&builtins->vectors[index]);
            source.count = parameter.colCount == 1 ? 1u : uint32_t(GetBuiltinVectorElementCount(index));
            source.patchIndex = index;
        }
        else if (tag == FastPropertyName::kBuiltinMatrixTag && parameter.IsMatrix() && index < kBuiltinMatrixCount)
        {
            source.data = reinterpret_cast<const uint8_t*>(&builtins->matrices[index]);
            source.count = uint32_t(GetBuiltinMatrixElementCount(index));
            source.patchIndex = index;
        }
        return source;
    }
    const ShaderPropertyType type = SheetTypeOf(parameter);
    if (FindInSheet(sheetA, type, parameter.name, source, false))
        return source;
    FindInSheet(sheetB, type, parameter.name, source, true);
    return source;
}

ParameterPatchKind PatchKindOf(const ValueParameter& parameter)
{
    return parameter.IsMatrix() ? kPatchMatrices : parameter.colCount == 1 ? kPatchFloats : kPatchVectors;
}

void AddPatch(ParameterPatchInfo* patchInfo, ParameterPatchKind kind, const ParameterPatch& patch, int64_t count)
{
    if (patchInfo == nullptr)
        return;
    patchInfo->patches[kind].push_back(patch);
    patchInfo->counts[kind] += count;
}

// One value block: every parameter of the list, or (overriding) only those the sheet holds.
bool WriteValueBlock(ValueWriter& writer, const dynamic_array<ValueParameter>& values,
                     const ShaderPropertySheet* sheetA, const ShaderPropertySheet* sheetB,
                     const BuiltinShaderParamValues* builtins, int64_t baseOffset, ParameterPatchInfo* patchInfo)
{
    for (size_t position = 0; position < values.size(); ++position)
    {
        const ValueParameter& parameter = values[position];
        const ValueSource source = FindValue(parameter, sheetA, sheetB, builtins);
        const uint32_t elementCount = parameter.ElementCount();
        const uint32_t available = source.data != nullptr ? std::min(elementCount, source.count) : 0u;
        const uint32_t elementBytes = parameter.ElementBytes();
        if (!writer.Put32((elementCount << 16) | (uint32_t(position) & 0xFFFF)))
            return false;
        const int64_t dataPosition = writer.Position();
        uint8_t* destination = writer.Grow(size_t(elementBytes) * elementCount);
        if (destination == nullptr)
            return false;
        // A built-in float reads the first component of its vector, which the element size does.
        if (available != 0)
            std::memcpy(destination, source.data, size_t(elementBytes) * available);
        std::memset(destination + size_t(elementBytes) * available, 0,
                    size_t(elementBytes) * (elementCount - available));
        if (source.patched)
            AddPatch(patchInfo, PatchKindOf(parameter),
                     ParameterPatch{source.patchIndex, parameter.name, baseOffset + dataPosition, 0,
                                    int16_t(elementCount), 0},
                     elementCount);
    }
    return writer.Put32(kValueBlockEnd);
}

bool WriteOverridingBlock(ValueWriter& writer, const dynamic_array<ValueParameter>& values,
                          const ShaderPropertySheet& sheet)
{
    for (size_t position = 0; position < values.size(); ++position)
    {
        const ValueParameter& parameter = values[position];
        const ShaderPropertyType type = SheetTypeOf(parameter);
        const int32_t found = sheet.Find(type, parameter.name);
        if (found < 0)
            continue;
        const uint32_t elementCount =
            std::min(uint32_t(std::max(1, sheet.ArraySizeAt(type, found))), parameter.ElementCount());
        if (!writer.Put32((elementCount << 16) | (uint32_t(position) & 0xFFFF)))
            return false;
        const size_t bytes = size_t(parameter.ElementBytes()) * elementCount;
        uint8_t* destination = writer.Grow(bytes);
        if (destination == nullptr)
            return false;
        // A float array in a sheet stores 4-byte elements, as the buffer does; vectors 16, matrices 64.
        std::memcpy(destination, sheet.ValueAt(type, found), bytes);
    }
    return writer.Put32(kValueBlockEnd);
}

bool PutTextureEntry(ValueWriter& writer, const TextureParameter& parameter, TextureID texture)
{
    return writer.Put32(uint32_t(parameter.index)) && writer.Put32(uint32_t(parameter.samplerIndex)) &&
           writer.Put32(texture);
}

bool TextureMatches(const ShaderPropertySheet::TextureEntry& entry, int32_t dimension)
{
    return entry.words[0] != 0 && (dimension == 1 || dimension == entry.words[1]);
}

// The built-in texture a name id stands for: -1 unless the id is a built-in texture's.
int32_t BuiltinTextureIndex(int32_t name)
{
    if (!IsBuiltinPropertyName(name) ||
        (uint32_t(name) & FastPropertyName::kBuiltinTagMask) != FastPropertyName::kBuiltinTextureTag)
        return -1;
    const int32_t index = int32_t(uint32_t(name) & ~FastPropertyName::kBuiltinTagMask);
    // An id read from a file may name an index past the table.
    return index < kBuiltinTextureCount ? index : -1;
}

// Where a texture parameter's value comes from: a built-in texture (patched from the built-in values),
// the first sheet that has a texture of its dimension (patched when it is the second), or nowhere.
struct TextureSource
{
    const ShaderPropertySheet::TextureEntry* entry = nullptr;
    bool patched = false;
    int32_t patchIndex = -1;
    int32_t patchName = -1;
};

void UseBuiltinTexture(TextureSource& source, const BuiltinShaderParamValues& builtins, int32_t index)
{
    source.entry = &builtins.textures[index];
    source.patched = true;
    source.patchIndex = index;
    source.patchName = int32_t(FastPropertyName::kBuiltinTextureTag | uint32_t(index));
}

TextureSource FindTextureSource(const TextureParameter& parameter, const ShaderPropertySheet* sheetA,
                                const ShaderPropertySheet* sheetB, const BuiltinShaderParamValues* builtins)
{
    TextureSource source;
    source.patchName = parameter.name;
    if (IsBuiltinPropertyName(parameter.name))
    {
        const int32_t index = BuiltinTextureIndex(parameter.name);
        if (index >= 0 && builtins != nullptr)
            UseBuiltinTexture(source, *builtins, index);
        return source;
    }
    const ShaderPropertySheet* sheets[2] = {sheetA, sheetB};
    for (int which = 0; which < 2; ++which)
    {
        const ShaderPropertySheet* sheet = sheets[which];
        const int32_t position = sheet != nullptr ? sheet->Find(kShaderPropTexture, parameter.name) : -1;
        if (position < 0)
            continue;
        const ShaderPropertySheet::TextureEntry& found = sheet->TextureAt(position);
        if (TextureMatches(found, parameter.dimension))
        {
            source.entry = &found;
            source.patched = which == 1;
            source.patchIndex = int32_t(sheet->ValueOffsetAt(kShaderPropTexture, position));
            return source;
        }
        // A declared property without its texture takes the built-in its declaration names ("white",
        // "bump", ...) when that has the dimension; otherwise the search goes on.
        const int32_t fallback = BuiltinTextureIndex(found.words[4]);
        if (fallback >= 0 && builtins != nullptr && TextureMatches(builtins->textures[fallback], parameter.dimension))
        {
            UseBuiltinTexture(source, *builtins, fallback);
            return source;
        }
    }
    return source;
}
} // namespace

TextureID DefaultTextureIdForDimension(int32_t dimension)
{
    const ShaderDefaultResources* defaults = GetShaderDefaultResources();
    if (defaults == nullptr || dimension < 0 || dimension > 6)
        return 0;
    return defaults->textureForDimension[dimension];
}

dynamic_array<ValueParameter>* GpuProgramParameters::ValueListFor(int32_t bufferIndex)
{
    if (bufferIndex < 0)
        return &m_ValueParams;
    if (size_t(bufferIndex) >= m_ConstantBuffers.size())
    {
        ErrorString("GpuProgramParameters: a value names a constant buffer the program does not have");
        return nullptr;
    }
    return &m_ConstantBuffers[size_t(bufferIndex)].values;
}

void GpuProgramParameters::AddVectorParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType,
                                          int32_t colCount, int32_t bufferIndex, UsedNames* usedNames)
{
    dynamic_array<ValueParameter>* list = ValueListFor(bufferIndex);
    if (list == nullptr)
        return;
    const int32_t id = ResolveName(name);
    list->push_back(ValueParameter{id, index, arraySize, dataType, 1, uint8_t(colCount), 0});
    NoteUsedName(usedNames, id);
}

void GpuProgramParameters::AddMatrixParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType,
                                          int32_t rowCount, int32_t colCount, int32_t bufferIndex, uint8_t flags,
                                          UsedNames* usedNames)
{
    int32_t bufferKey = 0;
    if (bufferIndex >= 0 && size_t(bufferIndex) < m_ConstantBuffers.size())
    {
        const ConstantBuffer& buffer = m_ConstantBuffers[size_t(bufferIndex)];
        bufferKey = buffer.name | (buffer.size << 16);
    }
    if (BindBuiltinInstanceMatrix(m_BuiltinMatrices, name, index, int16_t(rowCount), int16_t(colCount), bufferKey,
                                  (flags & kValueParamColumnVectors) != 0))
        return;
    dynamic_array<ValueParameter>* list = ValueListFor(bufferIndex);
    if (list == nullptr)
        return;
    const int32_t id = ResolveName(name);
    list->push_back(ValueParameter{id, index, arraySize, dataType, uint8_t(rowCount), uint8_t(colCount), flags});
    NoteUsedName(usedNames, id);
}

void GpuProgramParameters::AddTextureParam(const char* name, int32_t index, int32_t samplerIndex, int32_t dimension,
                                           UsedNames* usedNames)
{
    const int32_t id = ResolveName(name);
    m_TextureParams.push_back(TextureParameter{id, index, samplerIndex, dimension});
    NoteUsedName(usedNames, id);
}

void GpuProgramParameters::AddUAVParam(const char* name, int32_t index, int32_t originalIndex, UsedNames* usedNames)
{
    const int32_t id = ResolveName(name);
    m_UAVParams.push_back(UAVParameter{id, index, originalIndex});
    NoteUsedName(usedNames, id);
}

void GpuProgramParameters::AddBufferParam(const char* name, int32_t index, int32_t counterIndex, int32_t counterOffset,
                                          UsedNames* usedNames)
{
    const int32_t id = ResolveName(name);
    m_BufferParams.push_back(BufferParameter{id, index, counterIndex, counterOffset});
    NoteUsedName(usedNames, id);
}

int32_t GpuProgramParameters::AddConstantBuffer(const char* name, int32_t size)
{
    ConstantBuffer buffer;
    buffer.name = ResolveName(name);
    buffer.size = size;
    buffer.kind = IsInstancingBufferName(name) ? kConstantBufferInstancing : kConstantBufferOrdinary;
    m_ConstantBuffers.push_back(std::move(buffer));
    return int32_t(m_ConstantBuffers.size() - 1);
}

void GpuProgramParameters::MakeReady()
{
    TypeCounts loose;
    int32_t size = ReadyBlock(m_ValueParams, loose);
    m_FloatCount = loose.floats;
    m_VectorCount = loose.vectors;
    m_MatrixCount = loose.matrices;
    for (ConstantBuffer& buffer : m_ConstantBuffers)
    {
        TypeCounts counts;
        size += ReadyBlock(buffer.values, counts);
        buffer.floatCount = counts.floats;
        buffer.vectorCount = counts.vectors;
        buffer.matrixCount = counts.matrices;
    }
    size += 12 * int32_t(m_TextureParams.size()) + 20 * int32_t(m_BufferParams.size()) + 8;
    m_ValueBufferSize = size;
}

void GpuProgramParameters::PrepareValues(const ShaderPropertySheet* sheetA, const ShaderPropertySheet* sheetB,
                                         dynamic_array<uint8_t>& out, int64_t baseOffset, ParameterPatchInfo* patchInfo,
                                         bool* outUsedDefaultTexture) const
{
    if (!out.reserve(out.size() + size_t(m_ValueBufferSize)))
        return;
    const BuiltinShaderParamValues* builtins = MainDeviceBuiltins();
    ValueWriter writer(out);
    if (!WriteValueBlock(writer, m_ValueParams, sheetA, sheetB, builtins, baseOffset, patchInfo))
        return;
    for (const ConstantBuffer& buffer : m_ConstantBuffers)
    {
        const bool ownValues = buffer.kind == kConstantBufferOrdinary;
        if (ownValues && !WriteValueBlock(writer, buffer.values, sheetA, sheetB, builtins, baseOffset, patchInfo))
            return;
        if (!ownValues && !writer.Put32(kValueBlockEnd))
            return;
    }

    if (!writer.Put32(uint32_t(m_TextureParams.size())))
        return;
    for (const TextureParameter& parameter : m_TextureParams)
    {
        const int64_t entryPosition = writer.Position();
        const TextureSource found = FindTextureSource(parameter, sheetA, sheetB, builtins);
        const ShaderPropertySheet::TextureEntry* entry = found.entry;
        TextureID texture;
        if (entry == nullptr)
        {
            texture = DefaultTextureIdForDimension(parameter.dimension);
            if (outUsedDefaultTexture != nullptr)
                *outUsedDefaultTexture = true;
        }
        else
        {
            texture = TextureID(entry->words[0]);
            if (texture == 0)
                texture = DefaultTextureIdForDimension(entry->words[1]);
        }
        if (!PutTextureEntry(writer, parameter, texture))
            return;
        if (found.patched)
            AddPatch(patchInfo, kPatchTextures,
                     ParameterPatch{found.patchIndex, found.patchName, baseOffset + entryPosition, parameter.index, 1,
                                    int16_t(parameter.samplerIndex)},
                     1);
    }

    for (size_t position = 0; position < m_BufferParams.size(); ++position)
    {
        const BufferParameter& parameter = m_BufferParams[position];
        ValueSource source;
        int32_t handle = GetShaderDefaultResources() != nullptr ? GetShaderDefaultResources()->buffer : 0;
        if (FindInSheet(sheetA, kShaderPropBuffer, parameter.name, source, false) ||
            FindInSheet(sheetB, kShaderPropBuffer, parameter.name, source, true))
        {
            std::memcpy(&handle, source.data, sizeof(handle));
            if (source.patched)
                source.patchIndex = int32_t(sheetB->ValueOffsetAt(kShaderPropBuffer, source.patchIndex));
        }
        if (!writer.Put32(uint32_t(position)))
            return;
        const int64_t handlePosition = writer.Position();
        if (!writer.Put32(uint32_t(handle)))
            return;
        if (source.patched)
            AddPatch(patchInfo, kPatchBuffers,
                     ParameterPatch{source.patchIndex, parameter.name, baseOffset + handlePosition, 0, 1, 0}, 1);
    }
    writer.Put32(uint32_t(kBufferBlockEnd));
}

void GpuProgramParameters::PrepareOverridingValues(const ShaderPropertySheet& sheet, dynamic_array<uint8_t>& out) const
{
    if (!out.reserve(out.size() + size_t(m_ValueBufferSize)))
        return;
    ValueWriter writer(out);
    if (!WriteOverridingBlock(writer, m_ValueParams, sheet))
        return;
    for (const ConstantBuffer& buffer : m_ConstantBuffers)
    {
        const bool ownValues = buffer.kind != kConstantBufferDeviceSupplied;
        if (ownValues && !WriteOverridingBlock(writer, buffer.values, sheet))
            return;
        if (!ownValues && !writer.Put32(kValueBlockEnd))
            return;
    }

    const int64_t countPosition = writer.Position();
    if (!writer.Put32(0))
        return;
    uint32_t written = 0;
    for (const TextureParameter& parameter : m_TextureParams)
    {
        const int32_t position = sheet.Find(kShaderPropTexture, parameter.name);
        if (position < 0)
            continue;
        const ShaderPropertySheet::TextureEntry& entry = sheet.TextureAt(position);
        if (entry.words[0] == 0 || (parameter.dimension != 1 && parameter.dimension != entry.words[1]))
            continue;
        if (!PutTextureEntry(writer, parameter, TextureID(entry.words[0])))
            return;
        ++written;
    }
    std::memcpy(out.data() + (out.size() - size_t(writer.Position() - countPosition)), &written, 4);

    for (size_t position = 0; position < m_BufferParams.size(); ++position)
    {
        const int32_t found = sheet.Find(kShaderPropBuffer, m_BufferParams[position].name);
        if (found < 0)
            continue;
        if (!writer.Put32(uint32_t(position)) || !writer.Put32(uint32_t(sheet.BufferAt(found))))
            return;
    }
    writer.Put32(uint32_t(kBufferBlockEnd));
}

const uint8_t* ReadTextureBlock(const uint8_t* position, GfxDevice& device, int32_t stage)
{
    uint32_t count;
    std::memcpy(&count, position, 4);
    position += 4;
    // Every field of a value buffer is 4 bytes, so the entries lie 4-aligned inside the caller's array.
    if (count > 0)
        device.SetTextures(stage, int32_t(count), reinterpret_cast<const TextureBinding*>(position));
    return position + size_t(count) * sizeof(TextureBinding);
}
