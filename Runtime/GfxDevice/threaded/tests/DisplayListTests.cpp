#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/threaded/tests/FinishesWithin.h"
#include "Runtime/GfxDevice/threaded/tests/RecordedRuns.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class DisplayListTest : public testing::Test
{
protected:
    template <class Step> void Run(Step step) { calls = CallsBehindClient(step); }
    long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    Calls calls;
};

int32_t PropertyName(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

// A vertex program whose float, vector array, matrix array, texture and buffer come from the global
// sheet, and one vector from the device's built-in values.
struct PatchedPass
{
    GpuProgram vertex;
    GpuProgramParameters parameters;
    ShaderStagePrograms stages;
    int32_t cameraIndex = -1;

    PatchedPass()
    {
        CreateBuiltinParamNames();
        FindBuiltinVectorParam("_WorldSpaceCameraPos", &cameraIndex);
        vertex.stage = kGpuProgramStageVertex;
        parameters.AddVectorParam("_Gain", 0, 0, 0, 1, -1, nullptr);
        parameters.AddVectorParam("_Tints", 16, 4, 0, 4, -1, nullptr);
        parameters.AddVectorParam("_WorldSpaceCameraPos", 80, 0, 0, 4, -1, nullptr);
        parameters.AddMatrixParam("_Frames", 96, 2, 0, 4, 4, -1, nullptr);
        parameters.AddTextureParam("_Albedo", 3, 2, kTexDim2D, nullptr);
        parameters.AddBufferParam("_Lights", 1, -1, 0, nullptr);
        parameters.MakeReady();
        stages.programs[kGpuProgramStageVertex] = &vertex;
        stages.parameters[kGpuProgramStageVertex] = &parameters;
    }
};

// A material's sheet: two tints, three frames, each value derived from the seed.
void FillMaterialSheet(ShaderPropertySheet& sheet, float seed, TextureID texture, int32_t buffer)
{
    sheet.SetFloatValue(PropertyName("_Gain"), seed);
    float tints[8];
    for (int i = 0; i < 8; ++i)
        tints[i] = seed + float(i);
    sheet.SetArrayValues(PropertyName("_Tints"), kShaderPropVector, tints,
                         ShaderPropertySheet::ElementBytes(kShaderPropVector), 2);
    float frames[48];
    for (int i = 0; i < 48; ++i)
        frames[i] = seed * 100.0f + float(i);
    sheet.SetArrayValues(PropertyName("_Frames"), kShaderPropMatrix, frames,
                         ShaderPropertySheet::ElementBytes(kShaderPropMatrix), 3);
    sheet.SetTexture(PropertyName("_Albedo"), texture, kTexDim2D);
    sheet.SetBufferValue(PropertyName("_Lights"), buffer);
}

// The pass's value buffer as the device received it.
struct PassValues
{
    float gain = -1.0f;
    std::vector<float> tints;
    std::vector<float> camera;
    std::vector<float> frames;
    std::vector<int32_t> binding;
    int32_t buffer = -1;
};

PassValues ParsePass(const std::vector<uint8_t>& values)
{
    size_t at = 0;
    const auto word = [&]
    {
        uint32_t w = 0;
        if (at + 4 <= values.size())
            std::memcpy(&w, values.data() + at, 4);
        at += 4;
        return w;
    };
    const auto floats = [&](size_t count)
    {
        std::vector<float> out(count);
        if (at + count * 4 <= values.size())
            std::memcpy(out.data(), values.data() + at, count * 4);
        at += count * 4;
        return out;
    };
    PassValues pass;
    word();
    pass.gain = floats(1)[0];
    pass.tints = floats((word() >> 16) * 4);
    pass.camera = floats((word() >> 16) * 4);
    pass.frames = floats((word() >> 16) * 16);
    EXPECT_EQ(word(), kValueBlockEnd);
    EXPECT_EQ(word(), 1u) << "one texture";
    for (int i = 0; i < 3; ++i)
        pass.binding.push_back(int32_t(word()));
    word();
    pass.buffer = int32_t(word());
    return pass;
}

std::vector<float> Identity()
{
    return std::vector<float>(Matrix4x4f::identity.GetPtr(), Matrix4x4f::identity.GetPtr() + 16);
}

uint32_t LastWord(const ThreadedDisplayList& list)
{
    uint32_t word = 0;
    std::memcpy(&word, list.Bytes().data() + list.Bytes().size() - 4, 4);
    return word;
}
} // namespace

TEST_F(DisplayListTest, ACaptureRunsOnceAtItsEndAndReplaysAsOftenAsCalled)
{
    Run(
        [](GfxDeviceClient& client)
        {
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.SetForceCullMode(2);
            client.BlendBarrier();
            client.FinishRendering(); // refused, it would wait for commands the worker cannot see yet
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(list));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(LastWord(*list), static_cast<uint32_t>(WorkerCommand::EndDisplayList));
            client.SetForceCullMode(5);
            list->Replay(client, nullptr);
            list->Replay(client, nullptr);
            // The queued calls keep the list alive after the owner let it go.
            list->Release();
        });
    EXPECT_EQ(calls, (Calls{"SetForceCullMode 2", "BlendBarrier", "SetForceCullMode 5", "SetForceCullMode 2",
                            "BlendBarrier", "SetForceCullMode 2", "BlendBarrier"}));
}

TEST_F(DisplayListTest, ACaptureThatChangesResourcesRunsOnceAndIsNotKept)
{
    static const uint8_t data[3] = {1, 2, 3};
    const std::string sum = std::to_string(RecordingDevice::Checksum(data, 3));
    const struct
    {
        std::function<void(GfxDeviceClient&)> call;
        std::string recorded;
    } cases[] = {
        {[](GfxDeviceClient& c) {
             c.SetComputeBufferData(7, {data, 3});
         },
         "SetComputeBufferData 7 bytes3/" + sum},
        {[](GfxDeviceClient& c) {
             c.UploadTexture2D(31, TextureUpload2DDesc{kTexDim2D, data, 3, 1, 1, 4, 1, 0, 0, 0});
         },
         "UploadTexture2D 31 upload[2,1x1,4,1,0,0,0,bytes3/" + sum + "]"},
        {[](GfxDeviceClient& c)
         { EXPECT_TRUE(c.UploadTextureCube(33, data, 3, 0, 1, 4, 1, 0, 0)) << "recorded, not yet refused"; },
         "UploadCube 33,0,1,4,1,0,0 3/" + sum},
        {[](GfxDeviceClient& c) { c.CopyTextureRegion(31, 0, 0, 0, 0, 1, 1, 32, 0, 0, 0, 0); },
         "CopyTextureRegion 31 0 0 0 0 1 1 32 0 0 0 0"},
        {[](GfxDeviceClient& c) { c.SetTextureDebugLabel(31, "sky"); }, "SetTextureDebugLabel 31 sky"},
        {[](GfxDeviceClient& c) {
             c.UploadSparseTextureTile(31, 0, 0, 0, {data, 3}, 3);
         },
         "UploadSparseTextureTile 31 0 0 0 bytes3/" + sum + " 3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.recorded);
        Run(
            [&](GfxDeviceClient& client)
            {
                ASSERT_TRUE(client.BeginDisplayListCapture());
                c.call(client);
                ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(&client);
                EXPECT_FALSE(client.EndDisplayListCapture(list));
                EXPECT_EQ(list, nullptr);
            });
        EXPECT_EQ(calls, (Calls{c.recorded}));
    }
}

// The worker frees compute handles when it destroys their objects, so a capture that destroys them runs
// once; a resolve waits for the worker's reply and is refused.
TEST_F(DisplayListTest, CapturesThatFreeComputeHandlesRunOnceAndResolvesAreRefused)
{
    LogCapture log;
    Run(
        [](GfxDeviceClient& client)
        {
            const uint8_t code[2] = {5, 6};
            ComputeProgram* program = client.CreateComputeProgram({code, sizeof(code)});
            const int32_t size = 16;
            ComputeConstantBufferId buffer = 0;
            client.CreateComputeConstantBuffers(1, &size, &buffer);

            ASSERT_TRUE(client.BeginDisplayListCapture());
            ComputeProgramResources resources;
            std::vector<ComputeConstantBufferDesc> constantBuffers;
            std::vector<ComputeUniform> uniforms;
            client.ResolveComputeProgramResources(program, resources, constantBuffers, uniforms, 0);
            client.DestroyComputeProgram(program);
            ThreadedDisplayList* list = nullptr;
            EXPECT_FALSE(client.EndDisplayListCapture(list));

            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.DestroyComputeConstantBuffers(1, &buffer);
            EXPECT_FALSE(client.EndDisplayListCapture(list));
            EXPECT_EQ(list, nullptr);
        });
    EXPECT_TRUE(log.Contains("ResolveComputeProgramResources waits for the render thread"));
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].rfind("DestroyComputeProgram ", 0), 0u) << calls[2];
    EXPECT_EQ(calls[3], "DestroyComputeConstantBuffers 1 {1256}");
}

TEST_F(DisplayListTest, BlocksAboveHalfTheRingAreInlineInTheList)
{
    const std::vector<uint8_t> data((4u << 20) + 1, 9);
    Run(
        [&](GfxDeviceClient& client)
        {
            GfxBuffer* buffer = client.CreateVertexBuffer();
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.UpdateBufferData(buffer, 0, 0, static_cast<int64_t>(data.size()), data.data(), 0);
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(list));
            EXPECT_GT(list->Bytes().size(), data.size());
            list->Replay(client, nullptr);
            list->Release();
            client.DeleteBuffer(buffer);
        });
    EXPECT_EQ(Count("Data " + std::to_string(RecordingDevice::Checksum(data.data(), data.size()))), 2);
}

TEST_F(DisplayListTest, WaitsASecondBeginAndDeepNestingAreRefused)
{
    LogCapture log;
    Run(
        [](GfxDeviceClient& client)
        {
            ASSERT_TRUE(client.BeginDisplayListCapture());
            EXPECT_FALSE(client.BeginDisplayListCapture());
            uint8_t pixel[4];
            EXPECT_FALSE(client.ReadbackPixels(0, 0, 1, 1, pixel));
            client.WaitOnCPUFence(client.InsertCPUFence());
            client.PresentFrame();
            client.SetForceCullMode(1);
            ThreadedDisplayList* lists[5] = {};
            ASSERT_TRUE(client.EndDisplayListCapture(lists[0]));
            // Each list calls the one before: four levels are what the render thread replays.
            for (int i = 1; i < 5; ++i)
            {
                ASSERT_TRUE(client.BeginDisplayListCapture());
                lists[i - 1]->Replay(client, nullptr);
                ASSERT_TRUE(client.EndDisplayListCapture(lists[i]));
            }
            EXPECT_EQ(lists[3]->Nesting(), 4);
            EXPECT_EQ(lists[4]->Nesting(), 1);
            lists[3]->Replay(client, nullptr);
            for (ThreadedDisplayList* list : lists)
                list->Release();
        });
    EXPECT_EQ(log.Count("A display list is captured already"), 1);
    EXPECT_EQ(log.Count("cannot be captured into a display list"), 3);
    EXPECT_EQ(log.Count("Display lists nest at most 4 deep"), 1);
    // Once at each capture's end, plus the replay of the four-level list.
    EXPECT_EQ(Count("SetForceCullMode 1"), 5);
}

TEST_F(DisplayListTest, EachReplayTakesTheValuesOfItsOwnSheet)
{
    const PatchedPass pass;
    ShaderPropertySheet first, second;
    FillMaterialSheet(first, 1.0f, 77, 5);
    FillMaterialSheet(second, 2.0f, 88, 9);
    std::vector<PassValues> received;
    Run(
        [&](GfxDeviceClient& client)
        {
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.SetShadersMainThread(pass.stages, nullptr, &first);
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(list, &first));
            EXPECT_EQ(list->Patches().patches[kPatchFloats].size(), 1u);
            EXPECT_EQ(list->Patches().counts[kPatchMatrices], 2);
            // Both replays queue before the render thread runs either; the built-in changes between them.
            client.GetBuiltinParamValues().vectors[pass.cameraIndex].x = 7.0f;
            list->Replay(client, &second);
            client.GetBuiltinParamValues().vectors[pass.cameraIndex].x = 8.0f;
            list->Replay(client, nullptr);
            list->Release();
            client.FinishRendering();
            for (const auto& stages : static_cast<RecordingDevice&>(client.ConcreteDevice()).shaderValues)
                received.push_back(ParsePass(stages[kGpuProgramStageVertex]));
        });
    ASSERT_EQ(received.size(), 3u);

    // The first play: the capture's sheet; two stored tints fill two of four, three stored frames give two.
    EXPECT_EQ(received[0].gain, 1.0f);
    EXPECT_EQ(received[0].tints, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(received[0].camera[0], 0.0f);
    EXPECT_EQ(received[0].frames[16], 116.0f);
    EXPECT_EQ(received[0].frames[31], 131.0f);
    EXPECT_EQ(received[0].binding, (std::vector<int32_t>{3, 2, 77}));
    EXPECT_EQ(received[0].buffer, 5);

    EXPECT_EQ(received[1].gain, 2.0f);
    EXPECT_EQ(received[1].tints[0], 2.0f);
    EXPECT_EQ(received[1].tints[8], 0.0f);
    EXPECT_EQ(received[1].camera[0], 7.0f);
    EXPECT_EQ(received[1].frames[0], 200.0f);
    EXPECT_EQ(received[1].binding, (std::vector<int32_t>{3, 2, 88}));
    EXPECT_EQ(received[1].buffer, 9);

    // Without a sheet: zeros, identity matrices, an empty binding; built-ins still come from the device.
    EXPECT_EQ(received[2].gain, 0.0f);
    EXPECT_EQ(received[2].tints, std::vector<float>(16, 0.0f));
    EXPECT_EQ(received[2].camera[0], 8.0f);
    EXPECT_EQ(std::vector<float>(received[2].frames.begin(), received[2].frames.begin() + 16), Identity());
    EXPECT_EQ(std::vector<float>(received[2].frames.begin() + 16, received[2].frames.end()), Identity());
    EXPECT_EQ(received[2].binding, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(received[2].buffer, 0);
}

TEST_F(DisplayListTest, ReplaysLeaveTheStagesAndStencilBitsTheirCaptureLeft)
{
    const PatchedPass pass;
    ShaderPropertySheet sheet;
    FillMaterialSheet(sheet, 1.0f, 77, 5);
    Run(
        [&](GfxDeviceClient& client)
        {
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.SetShadersMainThread(pass.stages, nullptr, &sheet);
            EXPECT_TRUE(client.HasActiveShaderStage(kGpuProgramStageVertex));
            client.SetStencilReferenceBits(6);
            ThreadedDisplayList* shaded = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(shaded, &sheet));
            EXPECT_TRUE(client.HasActiveShaderStage(kGpuProgramStageVertex)) << "the first play bound the stage";
            EXPECT_EQ(client.GetStencilReferenceBits(), 6);

            client.SetShadersMainThread(ShaderStagePrograms{}, nullptr, nullptr);
            client.SetStencilReferenceBits(1);
            ASSERT_TRUE(client.BeginDisplayListCapture());
            EXPECT_FALSE(client.HasActiveShaderStage(kGpuProgramStageVertex)) << "a capture starts from the ring's";
            client.SetStencilReferenceBits(3);
            ThreadedDisplayList* unshaded = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(unshaded));
            EXPECT_EQ(client.GetStencilReferenceBits(), 3);

            shaded->Replay(client, &sheet);
            EXPECT_TRUE(client.HasActiveShaderStage(kGpuProgramStageVertex));
            EXPECT_EQ(client.GetStencilReferenceBits(), 6);
            unshaded->Replay(client, nullptr);
            EXPECT_TRUE(client.HasActiveShaderStage(kGpuProgramStageVertex)) << "a list without shaders keeps them";
            EXPECT_EQ(client.GetStencilReferenceBits(), 3);
            shaded->Release();
            unshaded->Release();
        });
}

TEST_F(DisplayListTest, AShaderPassWithADefaultTextureRunsOnceAndIsNotKept)
{
    const PatchedPass pass;
    Run(
        [&](GfxDeviceClient& client)
        {
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.SetShadersMainThread(pass.stages, nullptr, nullptr);
            ThreadedDisplayList* list = nullptr;
            EXPECT_FALSE(client.EndDisplayListCapture(list));
            EXPECT_EQ(list, nullptr);
        });
    ASSERT_EQ(calls.size(), 1u) << "played once";
    EXPECT_EQ(calls[0].rfind("Shaders 1:1/", 0), 0u);
}

// Each replay of a list would drop the one reference a shared sheet's capture took: the list keeps the values.
TEST_F(DisplayListTest, ASharedSheetCapturedIntoAListIsAppliedOnEveryReplayAndKeepsItsReferences)
{
    ShaderPropertySheet sheet(kMemShader);
    sheet.SetFloatValue(PropertyName("_SharedGain"), 2.0f);
    // References beyond the sheet's own, so that an over-release shows in the count instead of a free.
    sheet.AddReference();
    sheet.AddReference();
    Run(
        [&](GfxDeviceClient& client)
        {
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.ApplyShaderPropertiesShared(&sheet);
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(list));
            list->Replay(client, nullptr);
            list->Replay(client, nullptr);
            list->Release();
            client.FinishRendering();
            EXPECT_EQ(sheet.GetRefCount(), 3);
        });
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].rfind("ApplyShaderPropertiesCopy sheet[1,", 0), 0u) << calls[0];
    EXPECT_EQ(Count(calls[0]), 3);
}
