#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/InstancedDraw.h"
#include "Runtime/GfxDevice/MeshDrawPreparation.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Testing/LogCapture.h"

#include "Runtime/Core/Containers/EngineCallbacks.h"

namespace
{
int32_t Name(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

Matrix4x4f Translation(float x)
{
    Matrix4x4f matrix;
    matrix.MakeTranslation(Vector3f(x, 2 * x, 0));
    return matrix;
}

// A device that records what each applied sheet holds while it is applied, and each draw.
class InstancingDevice : public TestGfxDevice
{
public:
    struct Chunk
    {
        int32_t instances;         // elements of the object-to-world array
        std::vector<float> colorX; // x of "_Color" per element
        std::vector<float> translationX;
        std::vector<float> inverseTranslationX;
    };

    void RecordBlock(const ShaderPropertySheet* sheet) { block = sheet; }
    void ApplyShaderPropertiesShared(const ShaderPropertySheet* sheet) override
    {
        if (sheet == block)
            ++blockApplied;
        Chunk chunk;
        const int32_t o2w = sheet->Find(kShaderPropMatrix, Name("tessaly_ObjectToWorldArray"));
        const int32_t w2o = sheet->Find(kShaderPropMatrix, Name("tessaly_WorldToObjectArray"));
        const int32_t color = sheet->Find(kShaderPropVector, Name("_Color"));
        chunk.instances = o2w >= 0 ? sheet->ArraySizeAt(kShaderPropMatrix, o2w) : 0;
        for (int32_t i = 0; i < chunk.instances; ++i)
        {
            const auto* matrices = reinterpret_cast<const Matrix4x4f*>(sheet->ValueAt(kShaderPropMatrix, o2w));
            chunk.translationX.push_back(matrices[i].Get(0, 3));
            if (w2o >= 0)
                chunk.inverseTranslationX.push_back(
                    reinterpret_cast<const Matrix4x4f*>(sheet->ValueAt(kShaderPropMatrix, w2o))[i].Get(0, 3));
            if (color >= 0)
                chunk.colorX.push_back(reinterpret_cast<const float*>(sheet->ValueAt(kShaderPropVector, color))[i * 4]);
        }
        chunks.push_back(chunk);
    }
    void ApplyShaderPropertiesCopy(const ShaderPropertySheet& sheet) override
    {
        const int32_t base = sheet.Find(kShaderPropFloat, Name("tessaly_BaseInstanceID"));
        float value;
        std::memcpy(&value, sheet.ValueAt(kShaderPropFloat, base), 4);
        baseIds.push_back(value);
    }
    void DrawBuffers(GfxBuffer*, const VertexStreamSource*, int, const DrawBuffersRange* ranges, int rangeCount,
                     VertexDeclaration*, uint32_t) override
    {
        ASSERT_EQ(rangeCount, 1);
        instanceCounts.push_back(ranges[0].instanceCount);
        subMeshes.push_back(ranges[0].firstIndexByte);
    }

    std::vector<Chunk> chunks;
    const ShaderPropertySheet* block = nullptr;
    int blockApplied = 0;
    std::vector<float> baseIds;
    std::vector<uint32_t> instanceCounts;
    std::vector<uint32_t> subMeshes;
};

int s_Preparations = 0;
bool PrepareFake(const void*, uint32_t, uint32_t subMesh, MeshDrawBuffers&, DrawBuffersRange& range)
{
    ++s_Preparations;
    range = DrawBuffersRange{kPrimitiveTriangles, subMesh, 3, 0, 0, 3, 0, 0};
    return true;
}

class InstancingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateBuiltinParamNames();
        RegisterMeshDrawPreparation(&PrepareFake);
        s_Preparations = 0;
        const int32_t buffer = vertex.AddConstantBuffer("TessalyInstancing_Props", 0);
        vertex.AddMatrixParam("tessaly_ObjectToWorldArray", 0, 500, 0, 4, 4, buffer, nullptr);
        vertex.AddMatrixParam("tessaly_WorldToObjectArray", 0, 500, 0, 4, 4, buffer, nullptr);
        vertex.AddVectorParam("_Color", 0, 250, 0, 4, buffer, nullptr);
        vertex.AddVectorParam("_NotAnArray", 0, 0, 0, 4, buffer, nullptr);
        vertex.AddVectorParam("_Plain", 0, 0, 0, 4, -1, nullptr);
        fragment.AddVectorParam("_Color", 0, 0, 0, 4, -1, nullptr);
        fragment.AddVectorParam("_Gloss", 0, 0, 0, 1, -1, nullptr);
        vertex.MakeReady();
        fragment.MakeReady();
        const GpuProgramParameters* programs[kShaderStageCount] = {&vertex, &fragment};
        CollectInstancingProperties(set, programs);
    }
    void TearDown() override { RegisterMeshDrawPreparation(nullptr); }

    GpuProgramParameters vertex;
    GpuProgramParameters fragment;
    InstancingPropertySet set;
};
} // namespace

TEST_F(InstancingTest, CollectionFindsThePerInstanceArraysAndTheirLimit)
{
    EXPECT_EQ(set.maxInstances, 250u);
    EXPECT_TRUE(set.hasObjectToWorld);
    EXPECT_TRUE(set.hasWorldToObject);
    EXPECT_FALSE(set.hasLODFade);
    EXPECT_EQ(set.propertyCount, 3);
    EXPECT_EQ(set.bytesPerInstance, 16 + 64 + 64);

    const float vector[4] = {1, 2, 3, 4};
    ShaderPropertySheet asVector;
    asVector.SetVectorValue(Name("_Color"), vector);
    asVector.SetFloatValue(Name("_UnusedByThePass"), 1);
    ShaderPropertySheet asFloat;
    asFloat.SetFloatValue(Name("_Color"), 1);
    ShaderPropertySheet plainUse;
    plainUse.SetFloatValue(Name("_Gloss"), 1);
    ShaderPropertySheet array;
    array.SetArrayValues(Name("_Color"), kShaderPropVector, vector,
                         ShaderPropertySheet::ElementBytes(kShaderPropVector), 1);
    ShaderPropertySheet texture;
    texture.SetTexture(Name("_MainTex"), 5, kTexDim2D);
    const std::pair<const ShaderPropertySheet*, bool> cases[] = {
        {nullptr, true}, {&asVector, true}, {&asFloat, false}, {&plainUse, false}, {&array, false}, {&texture, false},
    };
    for (const auto& [sheet, compatible] : cases)
        EXPECT_EQ(IsInstancingCompatible(set, sheet), compatible);

    ResetInstancingProperties(set);
    EXPECT_EQ(set.maxInstances, 0u);
    EXPECT_TRUE(set.properties.empty());
}

TEST_F(InstancingTest, LODFadesAreQuantisedToSixteenths)
{
    EXPECT_EQ(QuantizeLODFade(0.5f), 0.5f);
    EXPECT_EQ(QuantizeLODFade(1.0f), 0.9375f);
    EXPECT_FLOAT_EQ(QuantizeLODFade(-0.3f), 0.3f);
    EXPECT_EQ(QuantizeLODFade(0.0f), 0.0f);
}

TEST_F(InstancingTest, ChunksOfAtMostMaxInstancesOneDrawPerChunk)
{
    set.maxInstances = 128;
    std::vector<RenderNode> nodes(300);
    std::vector<BatchEntry> entries;
    for (uint32_t i = 0; i < 300; ++i)
    {
        nodes[i].worldMatrix = Translation(float(i));
        nodes[i].meshId = 7;
        entries.push_back(BatchEntry{i, 0});
    }
    InstancingDevice device;
    DrawInstancedNodes(device, set, nodes.data(), entries.data(), 300, 0x7F);

    ASSERT_EQ(device.chunks.size(), 3u);
    EXPECT_EQ(device.chunks[0].instances, 128);
    EXPECT_EQ(device.chunks[1].instances, 128);
    EXPECT_EQ(device.chunks[2].instances, 44);
    EXPECT_EQ(device.chunks[1].translationX[0], 128.0f);
    EXPECT_EQ(device.chunks[2].translationX[43], 299.0f);
    EXPECT_FLOAT_EQ(device.chunks[2].inverseTranslationX[43], -299.0f);
    EXPECT_EQ(device.instanceCounts, std::vector<uint32_t>({128, 128, 44}));
    EXPECT_EQ(device.baseIds, std::vector<float>({0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(s_Preparations, 1); // one mesh: prepared once
}

TEST_F(InstancingTest, SubMeshChangesSplitDrawsInsideOneChunk)
{
    std::vector<RenderNode> nodes(10);
    std::vector<BatchEntry> entries;
    for (uint32_t i = 0; i < 10; ++i)
        entries.push_back(BatchEntry{i, i % 2});
    InstancingDevice device;
    DrawInstancedNodes(device, set, nodes.data(), entries.data(), 10, 0x7F);

    ASSERT_EQ(device.chunks.size(), 1u);
    EXPECT_EQ(device.chunks[0].instances, 10);
    EXPECT_EQ(device.instanceCounts, std::vector<uint32_t>(10, 1));
    std::vector<float> bases;
    for (int i = 0; i < 10; ++i)
        bases.push_back(float(i) + 0.5f);
    EXPECT_EQ(device.baseIds, bases);
    EXPECT_EQ(device.subMeshes, std::vector<uint32_t>({0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(s_Preparations, 10);
}

TEST_F(InstancingTest, RenderersOwnValuesFillTheirElementsTheMaterialTheRest)
{
    const float materialColor[4] = {9, 9, 9, 9};
    ShaderPropertySheet material;
    material.SetVectorValue(Name("_Color"), materialColor);
    set.materialSheet = &material;
    std::vector<ShaderPropertySheet> own(3);
    std::vector<RenderNode> nodes(6);
    std::vector<BatchEntry> entries;
    for (uint32_t i = 0; i < 6; ++i)
    {
        if (i >= 3)
        {
            const float color[4] = {float(i), 0, 0, 1};
            own[i - 3].SetVectorValue(Name("_Color"), color);
            nodes[i].customProperties = &own[i - 3];
            nodes[i].customPropertiesValueHash = 0x1234;
        }
        entries.push_back(BatchEntry{i, 0});
    }
    InstancingDevice device;
    DrawInstancedNodes(device, set, nodes.data(), entries.data(), 6, 0x7F);

    ASSERT_EQ(device.chunks.size(), 1u);
    EXPECT_EQ(device.chunks[0].colorX, std::vector<float>({9, 9, 9, 3, 4, 5}));
    EXPECT_EQ(device.instanceCounts, std::vector<uint32_t>({6}));
}

TEST_F(InstancingTest, WithoutMeshDataNothingIsDrawnButChunksAreStillFilled)
{
    RegisterMeshDrawPreparation(nullptr);
    std::vector<RenderNode> nodes(3);
    const BatchEntry entries[3] = {{0, 0}, {1, 0}, {2, 0}};
    InstancingDevice device;
    DrawInstancedNodes(device, set, nodes.data(), entries, 3, 0x7F);
    EXPECT_EQ(device.chunks.size(), 1u);
    EXPECT_TRUE(device.instanceCounts.empty());
}

TEST_F(InstancingTest, InstanceSheetsHoldAtMost1023Elements)
{
    LogCapture log;
    ShaderPropertySheet* sheet = CreateInstanceSheet(set, 2000);
    ASSERT_NE(sheet, nullptr);
    const int32_t o2w = sheet->Find(kShaderPropMatrix, Name("tessaly_ObjectToWorldArray"));
    EXPECT_EQ(sheet->ArraySizeAt(kShaderPropMatrix, o2w), 1023);
    EXPECT_TRUE(log.Contains("Property (tessaly_ObjectToWorldArray) exceeds maximum allowed array size (2000). Cap to "
                             "(1023)."));
    // World-to-object directly follows object-to-world, so one pass writes both.
    EXPECT_EQ(sheet->NameAt(kShaderPropMatrix, o2w + 1), Name("tessaly_WorldToObjectArray"));
    sheet->DropReference(kMemShader);
}

TEST_F(InstancingTest, CommandBlocksAreDrawnInChunksTheFirstInPlace)
{
    set.maxInstances = 500;
    std::vector<Matrix4x4f> matrices(2000);
    for (size_t i = 0; i < matrices.size(); ++i)
        matrices[i] = Translation(float(i));
    const float colors[4 * 2000] = {};
    ShaderPropertySheet block;
    block.SetArrayValues(Name("tessaly_ObjectToWorldArray"), kShaderPropMatrix, matrices.data(),
                         ShaderPropertySheet::ElementBytes(kShaderPropMatrix), 1023);
    block.SetArrayValues(Name("_Color"), kShaderPropVector, colors,
                         ShaderPropertySheet::ElementBytes(kShaderPropVector), 1023);
    InstancingDevice device;
    device.RecordBlock(&block);
    DrawMeshInstancedFromSheet(device, set, block, MeshDrawBuffers{}, DrawBuffersRange{}, 0x7F);

    // The block's arrays hold at most 1023 elements: 1023 instances in chunks of 500.
    EXPECT_EQ(device.instanceCounts, std::vector<uint32_t>({500, 500, 23}));
    ASSERT_EQ(device.chunks.size(), 4u); // the block in place, its inverses, then two chunk sheets
    EXPECT_EQ(device.blockApplied, 1);
    EXPECT_EQ(device.chunks[1].instances, 0);
    EXPECT_EQ(device.chunks[2].translationX.front(), 500.0f);
    EXPECT_FLOAT_EQ(device.chunks[3].inverseTranslationX.back(), -1022.0f);
    EXPECT_EQ(device.baseIds, std::vector<float>({0.0f}));
}

TEST_F(InstancingTest, ShortBlockArraysAreCompletedWithTheMaterialsValue)
{
    const float materialColor[4] = {9, 9, 9, 9};
    ShaderPropertySheet material;
    material.SetVectorValue(Name("_Color"), materialColor);
    set.materialSheet = &material;
    set.maxInstances = 128;
    std::vector<Matrix4x4f> matrices(20);
    std::vector<float> colors(4 * 10);
    for (int i = 0; i < 10; ++i)
        colors[size_t(i) * 4] = float(i);
    ShaderPropertySheet block;
    block.SetArrayValues(Name("tessaly_ObjectToWorldArray"), kShaderPropMatrix, matrices.data(),
                         ShaderPropertySheet::ElementBytes(kShaderPropMatrix), 20);
    block.SetArrayValues(Name("_Color"), kShaderPropVector, colors.data(),
                         ShaderPropertySheet::ElementBytes(kShaderPropVector), 10);
    InstancingDevice device;
    device.RecordBlock(&block);
    DrawMeshInstancedFromSheet(device, set, block, MeshDrawBuffers{}, DrawBuffersRange{}, 0x7F);

    EXPECT_EQ(device.blockApplied, 0);
    ASSERT_EQ(device.chunks.size(), 1u);
    std::vector<float> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    expected.resize(20, 9.0f);
    EXPECT_EQ(device.chunks[0].colorX, expected);
    EXPECT_EQ(device.instanceCounts, std::vector<uint32_t>({20}));

    // Without matrices nothing is drawn.
    ShaderPropertySheet empty;
    DrawMeshInstancedFromSheet(device, set, empty, MeshDrawBuffers{}, DrawBuffersRange{}, 0x7F);
    EXPECT_EQ(device.instanceCounts.size(), 1u);
}

TEST(InstancingSupportTest, FollowsTheCapabilitiesOnceTheyAreFinal)
{
    RegisterGfxDeviceModule();
    RegisterGfxDeviceModule();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool saved = caps.hasInstancing;
    for (bool hasInstancing : {true, false})
    {
        caps.hasInstancing = hasInstancing;
        FinaliseGraphicsCaps();
        EXPECT_EQ(InstancingSupported(), hasInstancing);
    }
    caps.hasInstancing = saved;
    EngineCallbacks::Get().readGraphicsCaps.Unregister(&UpdateInstancingSupport);
}
