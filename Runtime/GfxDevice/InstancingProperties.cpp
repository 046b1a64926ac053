#include "Runtime/GfxDevice/InstancingProperties.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
bool s_InstancingSupported = false;

int32_t Resolve(const char* name)
{
    FastPropertyName property;
    property.AssignFromName(name);
    return property.index;
}

InstancedPropertyKind KindOf(const ValueParameter& value)
{
    return value.IsMatrix() ? kInstancedMatrix : value.colCount == 1 ? kInstancedFloat : kInstancedVector;
}

ShaderPropertyType SheetTypeOf(InstancedPropertyKind kind)
{
    return kind == kInstancedFloat    ? kShaderPropFloat
           : kind == kInstancedVector ? kShaderPropVector
                                      : kShaderPropMatrix;
}

// Stable sort by name, the first entry of each name kept.
void SortUnique(dynamic_array<InstancedProperty>& properties)
{
    std::stable_sort(properties.begin(), properties.end(),
                     [](const InstancedProperty& a, const InstancedProperty& b) { return a.name < b.name; });
    InstancedProperty* end =
        std::unique(properties.begin(), properties.end(),
                    [](const InstancedProperty& a, const InstancedProperty& b) { return a.name == b.name; });
    properties.resize(size_t(end - properties.begin()));
}

const InstancedProperty* FindProperty(const InstancingPropertySet& set, int32_t name)
{
    const InstancedProperty* found =
        std::lower_bound(set.properties.begin(), set.properties.end(), name,
                         [](const InstancedProperty& property, int32_t id) { return property.name < id; });
    return found != set.properties.end() && found->name == name ? found : nullptr;
}

Matrix4x4f AffineInverse(const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    Matrix4x4f::InvertAffine(matrix, inverse);
    return inverse;
}

uint8_t* ElementAt(ShaderPropertySheet& sheet, ShaderPropertyType type, int32_t position, uint32_t element)
{
    return const_cast<uint8_t*>(sheet.ValueAt(type, position)) +
           size_t(element) * ShaderPropertySheet::ElementBytes(type);
}

// Every element of first..first+n-1 from each node's own sheet at S's offset, else the material's value or 0.
void FillPlain(const InstancingPropertySet& set, ShaderPropertySheet& sheet, ShaderPropertyType type, int32_t position,
               uint32_t first, const BatchEntry* entries, uint32_t n, const RenderNode* nodes,
               const ShaderPropertySheet* shared)
{
    const size_t bytes = ShaderPropertySheet::ElementBytes(type);
    const int32_t name = sheet.NameAt(type, position);
    const int32_t own = shared != nullptr ? shared->Find(type, name) : -1;
    if (own >= 0)
    {
        const uint32_t offset = shared->ValueOffsetAt(type, own);
        for (uint32_t j = 0; j < n; ++j)
        {
            const ShaderPropertySheet* nodeSheet = nodes[entries[j].nodeIndex].customProperties;
            uint8_t* destination = ElementAt(sheet, type, position, first + j);
            // A run shares S's layout; a node without a sheet would not be in it.
            if (nodeSheet != nullptr && offset + bytes <= nodeSheet->ValueByteCount())
                std::memcpy(destination, nodeSheet->ValueBytes() + offset, bytes);
            else
                std::memset(destination, 0, bytes);
        }
        return;
    }
    const int32_t material = set.materialSheet != nullptr ? set.materialSheet->Find(type, name) : -1;
    for (uint32_t j = 0; j < n; ++j)
    {
        uint8_t* destination = ElementAt(sheet, type, position, first + j);
        if (material >= 0)
            std::memcpy(destination, set.materialSheet->ValueAt(type, material), bytes);
        else
            std::memset(destination, 0, bytes);
    }
}
} // namespace

const InstancingNames& GetInstancingNames()
{
    static const InstancingNames names = {
        Resolve("TessalyDrawCallInfo"),    Resolve("tessaly_ObjectToWorldArray"), Resolve("tessaly_WorldToObjectArray"),
        Resolve("tessaly_BaseInstanceID"), Resolve("tessaly_LODFadeArray"),
    };
    return names;
}

bool InstancingSupported()
{
    return s_InstancingSupported;
}

void UpdateInstancingSupport()
{
    s_InstancingSupported = GraphicsCapsInstance()->hasInstancing;
}

float QuantizeLODFade(float fade)
{
    if (fade <= 0.0f)
        return -fade;
    return std::min(std::floor(16.0f * fade), 15.0f) / 16.0f;
}

void ResetInstancingProperties(InstancingPropertySet& set)
{
    set.maxInstances = 0;
    set.hasObjectToWorld = set.hasWorldToObject = set.hasLODFade = false;
    set.materialSheet = nullptr;
    set.properties.clear();
    set.propertyCount = 0;
    set.bytesPerInstance = 0;
}

void CollectInstancingProperties(InstancingPropertySet& set,
                                 const GpuProgramParameters* const programs[kShaderStageCount])
{
    ResetInstancingProperties(set);
    const InstancingNames& names = GetInstancingNames();
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (programs[stage] == nullptr)
            continue;
        for (const ConstantBuffer& buffer : programs[stage]->GetConstantBuffers())
        {
            if (buffer.kind != kConstantBufferInstancing)
                continue;
            for (const ValueParameter& value : buffer.values)
            {
                if (value.arraySize == 0)
                    continue;
                set.maxInstances = set.maxInstances == 0 ? uint32_t(value.arraySize)
                                                         : std::min(set.maxInstances, uint32_t(value.arraySize));
                if (value.IsMatrix() && value.name == names.objectToWorldArray)
                    set.hasObjectToWorld = true;
                else if (value.IsMatrix() && value.name == names.worldToObjectArray)
                    set.hasWorldToObject = true;
                else if (!value.IsMatrix() && value.name == names.lodFadeArray)
                    set.hasLODFade = true;
                else
                    set.properties.push_back(InstancedProperty{value.name, KindOf(value)});
            }
        }
    }
    if (set.maxInstances == 0)
        return;
    // A per-instance sheet holds at most this many elements per array; more instances per chunk would be
    // written past its arrays.
    set.maxInstances = std::min(set.maxInstances, uint32_t(ShaderPropertySheet::kMaxArraySize));
    SortUnique(set.properties);
    set.propertyCount = int32_t(set.properties.size());
    for (const InstancedProperty& property : set.properties)
        set.bytesPerInstance += int32_t(ShaderPropertySheet::ElementBytes(SheetTypeOf(property.kind)));
    set.propertyCount += int32_t(set.hasObjectToWorld) + int32_t(set.hasWorldToObject) + int32_t(set.hasLODFade);
    set.bytesPerInstance +=
        64 * int32_t(set.hasObjectToWorld) + 64 * int32_t(set.hasWorldToObject) + 4 * int32_t(set.hasLODFade);

    // Names the pass reads outside instancing buffers; an instanced use of a name keeps its kind.
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (programs[stage] == nullptr)
            continue;
        for (const ValueParameter& value : programs[stage]->GetValueParams())
            set.properties.push_back(InstancedProperty{value.name, kInstancedNotInstanced});
        for (const ConstantBuffer& buffer : programs[stage]->GetConstantBuffers())
            if (buffer.kind != kConstantBufferInstancing)
                for (const ValueParameter& value : buffer.values)
                    set.properties.push_back(InstancedProperty{value.name, kInstancedNotInstanced});
    }
    SortUnique(set.properties);
}

bool IsInstancingCompatible(const InstancingPropertySet& set, const ShaderPropertySheet* rendererSheet)
{
    if (rendererSheet == nullptr)
        return true;
    if (rendererSheet->Count(kShaderPropTexture) != 0 || rendererSheet->Count(kShaderPropBuffer) != 0)
        return false;
    for (int type = kShaderPropFloat; type <= kShaderPropMatrix; ++type)
    {
        const ShaderPropertyType sheetType = ShaderPropertyType(type);
        for (int32_t position = 0; position < rendererSheet->Count(sheetType); ++position)
        {
            if (rendererSheet->ArraySizeAt(sheetType, position) != 0)
                return false;
            const InstancedProperty* property = FindProperty(set, rendererSheet->NameAt(sheetType, position));
            if (property != nullptr && (property->kind == kInstancedNotInstanced || property->kind != type + 1))
                return false;
        }
    }
    return true;
}

ShaderPropertySheet* CreateInstanceSheet(const InstancingPropertySet& set, uint32_t n)
{
    void* memory = AllocateWithLabel(sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet), kMemShader,
                                     kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    auto* sheet = new (memory) ShaderPropertySheet(kMemShader);
    sheet->ReserveSpace(size_t(set.propertyCount));
    sheet->ReserveValueBytes(size_t(n) * size_t(set.bytesPerInstance));
    const InstancingNames& names = GetInstancingNames();
    for (const InstancedProperty& property : set.properties)
        if (property.kind != kInstancedNotInstanced)
            sheet->SetArrayValues(property.name, SheetTypeOf(property.kind), nullptr,
                                  ShaderPropertySheet::ElementBytes(SheetTypeOf(property.kind)), int32_t(n));
    if (set.hasLODFade)
        sheet->SetArrayValues(names.lodFadeArray, kShaderPropFloat, nullptr,
                              ShaderPropertySheet::ElementBytes(kShaderPropFloat), int32_t(n));
    if (set.hasObjectToWorld)
        sheet->SetArrayValues(names.objectToWorldArray, kShaderPropMatrix, nullptr,
                              ShaderPropertySheet::ElementBytes(kShaderPropMatrix), int32_t(n));
    if (set.hasWorldToObject)
        sheet->SetArrayValues(names.worldToObjectArray, kShaderPropMatrix, nullptr,
                              ShaderPropertySheet::ElementBytes(kShaderPropMatrix), int32_t(n));
    return sheet;
}

void FillInstanceData(const InstancingPropertySet& set, ShaderPropertySheet& sheet, uint32_t first,
                      const BatchEntry* entries, uint32_t n, const RenderNode* nodes)
{
    if (n == 0)
        return;
    const InstancingNames& names = GetInstancingNames();
    const ShaderPropertySheet* shared = nodes[entries[0].nodeIndex].customProperties;
    for (int32_t position = 0; position < sheet.Count(kShaderPropFloat); ++position)
    {
        if (sheet.NameAt(kShaderPropFloat, position) != names.lodFadeArray)
        {
            FillPlain(set, sheet, kShaderPropFloat, position, first, entries, n, nodes, shared);
            continue;
        }
        for (uint32_t j = 0; j < n; ++j)
        {
            const float fade = QuantizeLODFade(nodes[entries[j].nodeIndex].lodFade);
            std::memcpy(ElementAt(sheet, kShaderPropFloat, position, first + j), &fade, sizeof(fade));
        }
    }
    for (int32_t position = 0; position < sheet.Count(kShaderPropVector); ++position)
        FillPlain(set, sheet, kShaderPropVector, position, first, entries, n, nodes, shared);
    for (int32_t position = 0; position < sheet.Count(kShaderPropMatrix); ++position)
    {
        const int32_t name = sheet.NameAt(kShaderPropMatrix, position);
        if (name == names.objectToWorldArray)
        {
            const bool inverseNext = set.hasWorldToObject && position + 1 < sheet.Count(kShaderPropMatrix) &&
                                     sheet.NameAt(kShaderPropMatrix, position + 1) == names.worldToObjectArray;
            for (uint32_t j = 0; j < n; ++j)
            {
                const Matrix4x4f& matrix = nodes[entries[j].nodeIndex].worldMatrix;
                std::memcpy(ElementAt(sheet, kShaderPropMatrix, position, first + j), &matrix, 64);
                if (inverseNext)
                {
                    const Matrix4x4f inverse = AffineInverse(matrix);
                    std::memcpy(ElementAt(sheet, kShaderPropMatrix, position + 1, first + j), &inverse, 64);
                }
            }
            if (inverseNext)
                ++position;
        }
        else if (name == names.worldToObjectArray)
        {
            for (uint32_t j = 0; j < n; ++j)
            {
                const Matrix4x4f inverse = AffineInverse(nodes[entries[j].nodeIndex].worldMatrix);
                std::memcpy(ElementAt(sheet, kShaderPropMatrix, position, first + j), &inverse, 64);
            }
        }
        else
            FillPlain(set, sheet, kShaderPropMatrix, position, first, entries, n, nodes, shared);
    }
}
