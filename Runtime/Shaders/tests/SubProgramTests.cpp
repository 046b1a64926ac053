#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/tests/ProgramBlobFixture.h"
#include "Runtime/Shaders/tests/ShaderCodeFixture.h"
#include "Runtime/Testing/LogCapture.h"

using namespace programblobfixture;
using Glintwork::SubProgram;

namespace
{
// Records the program, constant-buffer and label calls of the sub-programs.
class ProgramRecordingDevice : public TestGfxDevice
{
public:
    explicit ProgramRecordingDevice(GfxDeviceRenderer renderer) : TestGfxDevice(renderer) {}

    GpuProgram* CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source, GpuProgramCreateOutput&) override
    {
        Record("CreateGpuProgram " + std::to_string(type) + " " +
               std::string(reinterpret_cast<const char*>(source.code), source.size));
        return new GpuProgram();
    }
    void DestroyGpuProgram(GpuProgram* program) override
    {
        Record("DestroyGpuProgram");
        delete program;
    }
    void UpdateConstantBuffer(int32_t id, int32_t size, const void*) override
    {
        Record(std::string("UpdateConstantBuffer ") + FastPropertyName::NameOf(id) + " " + std::to_string(size));
    }
    void SetResourceDebugLabel(GpuProgram*, const char* label) override { Record(std::string("Label ") + label); }
};

constexpr uint32_t kGLESProgramTypes = 0x1FC; // types 2 to 8

class SubProgramLoading : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearReportedMessages();
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new ProgramRecordingDevice(r); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.gpuProgramTypeMask = kGLESProgramTypes;
        caps.graphicsTier = 2;
        caps.maxTextureUnits = 8;
        caps.maxRandomWriteTargets = 0;
        TestGfxDevice::Calls().clear();
    }
    void TearDown() override
    {
        m_Subs.clear();
        if (m_Shader != nullptr)
            Object::DestroyAndFree(m_Shader);
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
    }

    // The fixture shader, named "Tiny", with a program blob of the entries for GLES 3.
    Shader& ShaderWithEntries(const std::vector<std::vector<uint8_t>>& entries)
    {
        const dynamic_array<uint8_t> blob = Blob(entries);
        const std::vector<uint8_t> blobBytes(blob.begin(), blob.end());
        const objecttransfertests::Bytes stored =
            shaderfixture::ShaderBytes(false, 1, shadercodefixture::BlobFields(false, {{9, blobBytes}}));
        m_Shader = objecttransfertests::ProduceNew<Shader>();
        objecttransfertests::Read(*m_Shader, stored, false);
        EXPECT_EQ(m_Shader->GetProgramBlob().size(), blob.size());
        return *m_Shader;
    }

    SubProgram* Load(const SerializedSubProgram& record)
    {
        std::unique_ptr<SubProgram> sub = SubProgram::Load(record, &m_PropertyIds, m_Shader);
        m_Subs.push_back(std::move(sub));
        return m_Subs.back().get();
    }

    static SerializedSubProgram EntryRecord(uint32_t index)
    {
        SerializedSubProgram record;
        record.m_BlobIndex = index;
        return record;
    }

    Shader* m_Shader = nullptr;
    SubProgram::PropertyIds m_PropertyIds{kMemTempAlloc};
    std::vector<std::unique_ptr<SubProgram>> m_Subs;
};

TEST_F(SubProgramLoading, AnEntryBecomesASubProgramWhoseProgramTheDeviceCreates)
{
    EntryBytes e;
    e.Header(3).Word(1).String("FOG_LINEAR").String("void main() {}");
    e.Word(0).Word(3).Word(0).Word(12).Word(1).Word(12).Word(2).Word(15);
    e.Word(2).String("").Word(0).Word(1).Parameter("_Color", 0, 1, 4, 0, 0, 0);
    e.String("TessalyStereoGlobals").Word(1072).Word(0);
    e.Word(3).Resource("_MainTex", 0, 0, 0x0305).Resource("TessalyStereoGlobals", 1, 1, 0);
    e.Resource("TessalyStereoGlobals", 1, 4, 0);
    ShaderWithEntries({MinimalEntry("unused").Get(), e.Get()});

    LogCapture log;
    SubProgram* sub = Load(EntryRecord(1));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetProgramType(), 3);
    EXPECT_EQ(std::string(sub->GetCode().begin(), sub->GetCode().end()), "void main() {}");
    EXPECT_TRUE(sub->GetKeywords().Test(ShaderKeywordRegistry::GetOrRegister("FOG_LINEAR")));
    const int32_t* slots = sub->GetAttributeSlots();
    EXPECT_EQ(slots[0], -1) << "(0, 12) was taken over by (1, 12)";
    EXPECT_EQ(slots[1], 0);
    EXPECT_EQ(slots[2], 3);
    EXPECT_EQ(sub->GetChannelMask(), 0x7u);

    const GpuProgramParameters& params = sub->GetParameters();
    ASSERT_EQ(params.GetValueParams().size(), 1u);
    ASSERT_EQ(params.GetTextureParams().size(), 1u);
    EXPECT_EQ(params.GetTextureParams()[0].samplerIndex, 3);
    EXPECT_EQ(params.GetTextureParams()[0].dimension, 5);
    ASSERT_EQ(params.GetConstantBuffers().size(), 1u);
    const ConstantBuffer& stereo = params.GetConstantBuffers()[0];
    EXPECT_EQ(stereo.size, 1072);
    EXPECT_EQ(stereo.bindIndex, 4) << "the later of two bindings of one name";
    EXPECT_EQ(stereo.kind, kConstantBufferOrdinary);
    EXPECT_EQ(log.Count("Expected size of TessalyStereoGlobals constant buffer is 1088, but found 1072 in shader "
                        "'Tiny'. Stereo rendering may not work."),
              1);
    EXPECT_EQ(m_PropertyIds.size(), 2u) << "_Color and _MainTex";

    sub->CreateGpuProgram();
    ASSERT_NE(sub->GetGpuProgram(), nullptr);
    EXPECT_EQ(sub->GetGpuProgram()->channelBindings[1], 0);
    EXPECT_TRUE(sub->GetCode().empty()) << "the code is dropped once the program exists";
    EXPECT_TRUE(sub->GetShaderName().empty());
    sub->CreateGpuProgram();
    sub->ReleaseGpuProgram();
    EXPECT_EQ(sub->GetGpuProgram(), nullptr);
    const std::vector<std::string> expected = {"UpdateConstantBuffer TessalyStereoGlobals 1072",
                                               "CreateGpuProgram 3 void main() {}", "Label Tiny", "DestroyGpuProgram"};
    EXPECT_EQ(TestGfxDevice::Calls(), expected);
}

TEST_F(SubProgramLoading, ChannelSourcesPastTheSlotTableBindNothing)
{
    EntryBytes e;
    e.Header(3).Word(0).String("c").Word(0).Word(2).Word(200).Word(13).Word(0xFFFFFFF8u).Word(14);
    e.Word(0).Word(0);
    ShaderWithEntries({e.Get()});
    SubProgram* sub = Load(EntryRecord(0));
    ASSERT_NE(sub, nullptr);
    for (int i = 0; i < SubProgram::kAttributeSlotCount; i++)
        EXPECT_EQ(sub->GetAttributeSlots()[i], -1) << i;
}

struct MissingCase
{
    const char* what;
    std::vector<std::vector<uint8_t>> entries;
    uint32_t index;
    const char* warning;
};

TEST_F(SubProgramLoading, AMissingOrUnreadableEntryIsReportedAndLoadsTheRecordWithoutCode)
{
    std::vector<uint8_t> truncated = MinimalEntry("code").Get();
    truncated.resize(truncated.size() - 4);
    const MissingCase cases[] = {
        {"index past the table", {MinimalEntry("a").Get()}, 1, "Failed to find expected binary shader data in 'Tiny'."},
        {"unparsable entry", {truncated}, 0, "Failed to load GpuProgram from binary shader data in 'Tiny'."},
    };
    for (const MissingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (m_Shader != nullptr)
            Object::DestroyAndFree(m_Shader);
        ShaderWithEntries(c.entries);
        LogCapture log;
        SerializedSubProgram record = EntryRecord(c.index);
        record.m_GpuProgramType = 3;
        SubProgram* sub = Load(record);
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->GetCode().empty());
        EXPECT_EQ(log.Count(c.warning), 1);
        EXPECT_EQ(log.Entries().size(), 1u);
    }

    // Without a device (the null renderer) a missing entry is not reported.
    DestroyGfxDevice();
    LogCapture log;
    EXPECT_NE(Load(EntryRecord(7)), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SubProgramLoading, VariantsTheDeviceDoesNotRunAreSkipped)
{
    ShaderWithEntries({MinimalEntry("metal", 23).Get()});
    SerializedSubProgram otherTier;
    otherTier.m_ShaderHardwareTier = 1;
    EXPECT_EQ(Load(otherTier), nullptr);
    SerializedSubProgram metal;
    metal.m_GpuProgramType = 23;
    EXPECT_EQ(Load(metal), nullptr);
    EXPECT_EQ(Load(EntryRecord(0)), nullptr) << "the entry's own type is Metal";

    SerializedSubProgram textures;
    textures.m_TextureParams.resize(3);
    GraphicsCapsInstance()->maxTextureUnits = 2;
    LogCapture log;
    EXPECT_EQ(Load(textures), nullptr);
    EXPECT_EQ(log.Count("Shader 'Tiny' uses 3 texture parameters, more than the 2 supported by the current "
                        "graphics device."),
              1);
    SerializedSubProgram uav;
    uav.m_UAVParams.resize(1);
    EXPECT_EQ(Load(uav), nullptr);

    // Arrays from data whose values would wrap the device's 32-bit value buffer size.
    SerializedSubProgram arrays;
    arrays.m_ConstantBuffers.resize(2);
    for (SerializedConstantBuffer& buffer : arrays.m_ConstantBuffers)
    {
        buffer.m_Name = "CB";
        buffer.m_VectorParams.resize(1);
        buffer.m_VectorParams[0].m_ArraySize = 0x01000000;
    }
    EXPECT_EQ(Load(arrays), nullptr);
    arrays.m_ConstantBuffers.resize(1);
    EXPECT_NE(Load(arrays), nullptr) << "one such array still fits";
}
} // namespace
