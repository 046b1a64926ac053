#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include "Runtime/Core/Containers/DynamicArray.h"

class GfxDevice;
class ShaderPropertySheet;

enum ValueParameterFlags : uint8_t
{
    kValueParamMatrix = 1,
    // Declared in the shader as an array of column vectors (cross-compiled matrices).
    kValueParamColumnVectors = 2,
};

// One loose value or one value inside a constant buffer.
struct ValueParameter
{
    int32_t name;
    int32_t index;     // uniform location, or byte offset inside the constant buffer
    int32_t arraySize; // 0 for a non-array
    int32_t dataType;  // 0 float, 1 int, 2 bool, 5 unsigned int; other codes pass through
    uint8_t rowCount;
    uint8_t colCount;
    uint8_t flags;

    bool IsMatrix() const { return (flags & kValueParamMatrix) != 0; }
    // Bytes of one element in a value buffer: a scalar, four floats or a 4x4 matrix.
    uint32_t ElementBytes() const { return IsMatrix() ? 64 : colCount == 1 ? 4 : 16; }
    uint32_t ElementCount() const { return arraySize > 0 ? uint32_t(arraySize) : 1u; }
};

struct TextureParameter
{
    int32_t name;
    int32_t index;        // texture unit
    int32_t samplerIndex; // -1 when none
    int32_t dimension;    // 1 any, else a TextureDimension
};

struct UAVParameter
{
    int32_t name;
    int32_t index;
    int32_t originalIndex;
};

struct BufferParameter
{
    int32_t name;
    int32_t index;         // binding
    int32_t counterIndex;  // -1 none
    int32_t counterOffset; // -1 none
};

enum ConstantBufferKind : int32_t
{
    kConstantBufferOrdinary = 0,
    // Filled only from per-draw sheets: the per-instance arrays.
    kConstantBufferInstancing = 1,
    // The device writes its values itself.
    kConstantBufferDeviceSupplied = 2,
};

struct ConstantBuffer
{
    int32_t name = -1;
    dynamic_array<ValueParameter> values;
    int32_t size = 0;
    int32_t bindIndex = -1;
    ConstantBufferKind kind = kConstantBufferOrdinary;
    int32_t floatCount = 0;
    int32_t vectorCount = 0;
    int32_t matrixCount = 0;
};

struct ImageParameter
{
    int32_t name;
    int32_t imageUnit;
};

// Where one value of a value buffer came from, so that a recorded buffer can be patched when it is replayed
// with other properties. 24 bytes, the layout the display lists store.
struct ParameterPatch
{
    int32_t sourceIndex; // position or byte offset in the second sheet, built-in index, or -1 for a default
    int32_t name;
    int64_t offset;    // of the value data (texture: of its entry; buffer: of its handle) in the caller's stream
    int32_t unitIndex; // textures only
    int16_t elementCount;
    int16_t samplerIndex; // textures only
};
static_assert(sizeof(ParameterPatch) == 24);

enum ParameterPatchKind
{
    kPatchFloats = 0,
    kPatchVectors = 1,
    kPatchMatrices = 2,
    kPatchTextures = 3,
    kPatchBuffers = 4,
    kPatchKindCount = 5,
};

struct ParameterPatchInfo
{
    dynamic_array<ParameterPatch> patches[kPatchKindCount];
    // Elements for values, patches for textures and buffers.
    int64_t counts[kPatchKindCount] = {};
};

// Defaults for properties that nothing supplies. The textures module registers its default textures; until
// then a missing texture binds id 0 and a missing buffer handle 0.
struct ShaderDefaultResources
{
    TextureID textureForDimension[7] = {}; // by dimension code 0-6
    int32_t buffer = 0;
};
inline void RegisterShaderDefaultResources(const ShaderDefaultResources* defaults)
{
    ModuleServiceSlot<const ShaderDefaultResources>::Set(defaults);
}
inline const ShaderDefaultResources* GetShaderDefaultResources()
{
    return ModuleServiceSlot<const ShaderDefaultResources>::Get();
}
TextureID DefaultTextureIdForDimension(int32_t dimension);

// The shader inputs of one compiled GPU program. Filled by the builders while the program is created,
// frozen by MakeReady, then only read, from any thread. PrepareValues turns it and the current property
// sheets into the value buffer that the device walks in the same order.
class GpuProgramParameters
{
public:
    // A sorted list of the non-built-in property names a shader reads, without duplicates.
    using UsedNames = dynamic_array<int32_t>;

    GpuProgramParameters() = default;

    void AddVectorParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType, int32_t colCount,
                        int32_t bufferIndex, UsedNames* usedNames);
    // A built-in instance matrix only fills its binding entry.
    void AddMatrixParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType, int32_t rowCount,
                        int32_t colCount, int32_t bufferIndex, uint8_t flags, UsedNames* usedNames);
    void AddMatrixParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType, int32_t rowCount,
                        int32_t colCount, int32_t bufferIndex, UsedNames* usedNames)
    {
        AddMatrixParam(name, index, arraySize, dataType, rowCount, colCount, bufferIndex, kValueParamMatrix, usedNames);
    }
    void AddTextureParam(const char* name, int32_t index, int32_t samplerIndex, int32_t dimension,
                         UsedNames* usedNames);
    void AddUAVParam(const char* name, int32_t index, int32_t originalIndex, UsedNames* usedNames);
    void AddBufferParam(const char* name, int32_t index, int32_t counterIndex, int32_t counterOffset,
                        UsedNames* usedNames);
    // Returns the buffer's position. "TessalyDrawCallInfo" and "TessalyInstancing..." buffers hold
    // per-instance data.
    int32_t AddConstantBuffer(const char* name, int32_t size);
    void AddImageParam(int32_t name, int32_t imageUnit) { m_ImageParams.push_back(ImageParameter{name, imageUnit}); }
    void AddAtomicCounterBinding(int32_t binding) { m_AtomicCounterBindings.push_back(binding); }

    // Sorts every value list into type order (scalars, vectors, matrices) and sizes the value buffer.
    void MakeReady();

    // Appends one value buffer: values from sheetA, then sheetB (either may be null), then the built-ins and
    // defaults. baseOffset and patchInfo serve display-list recording (0 and null otherwise).
    void PrepareValues(const ShaderPropertySheet* sheetA, const ShaderPropertySheet* sheetB,
                       dynamic_array<uint8_t>& out, int64_t baseOffset, ParameterPatchInfo* patchInfo,
                       bool* outUsedDefaultTexture) const;
    // Appends a value buffer of only what the sheet holds.
    void PrepareOverridingValues(const ShaderPropertySheet& sheet, dynamic_array<uint8_t>& out) const;

    const dynamic_array<ValueParameter>& GetValueParams() const { return m_ValueParams; }
    const dynamic_array<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const dynamic_array<UAVParameter>& GetUAVParams() const { return m_UAVParams; }
    const dynamic_array<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    std::vector<ConstantBuffer>& GetConstantBuffers() { return m_ConstantBuffers; }
    const dynamic_array<ImageParameter>& GetImageParams() const { return m_ImageParams; }
    const dynamic_array<int32_t>& GetAtomicCounterBindings() const { return m_AtomicCounterBindings; }
    const BuiltinMatrixBindingTable& GetBuiltinMatrixParams() const { return m_BuiltinMatrices; }
    int32_t GetFloatCount() const { return m_FloatCount; }
    int32_t GetVectorCount() const { return m_VectorCount; }
    int32_t GetMatrixCount() const { return m_MatrixCount; }
    int32_t GetValueBufferSize() const { return m_ValueBufferSize; }

private:
    dynamic_array<ValueParameter>* ValueListFor(int32_t bufferIndex);

    int32_t m_FloatCount = 0;
    int32_t m_VectorCount = 0;
    int32_t m_MatrixCount = 0;
    int32_t m_ValueBufferSize = 0;
    dynamic_array<ValueParameter> m_ValueParams;
    dynamic_array<TextureParameter> m_TextureParams;
    dynamic_array<UAVParameter> m_UAVParams;
    dynamic_array<BufferParameter> m_BufferParams;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    dynamic_array<ImageParameter> m_ImageParams;
    dynamic_array<int32_t> m_AtomicCounterBindings;
    BuiltinMatrixBindingTable m_BuiltinMatrices;
};

// Device side: binds the texture block at position for the stage and returns the position after it.
const uint8_t* ReadTextureBlock(const uint8_t* position, GfxDevice& device, int32_t stage);

// Value buffer markers.
constexpr uint32_t kValueBlockEnd = 0x0000FFFF;
constexpr int32_t kBufferBlockEnd = -1;
