#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraEvent.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/GraphicsBlitService.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/tests/CommandStreamWriter.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/tests/RenderTargetRecordingDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Also records each clear with the colour surface bound when it came.
class CommandRecordingDevice : public RenderTargetRecordingDevice
{
public:
    using RenderTargetRecordingDevice::RenderTargetRecordingDevice;
    void ClearTarget(uint32_t, const float color[4], float, int) override
    {
        clears.push_back({bound.color[0], color[0]});
    }
    struct Clear
    {
        RenderSurfaceBase* target;
        float red;
    };
    std::vector<Clear> clears;
};

class RecordingBlits : public GraphicsBlitService
{
public:
    void Blit(GlobalShaderState&, Texture* source, RenderTexture* destination) override
    {
        blits.push_back({source, destination});
    }
    void BlitMaterial(GlobalShaderState&, Texture* source, RenderTexture* destination, SharedMaterialData&, const char*,
                      Shader*, int32_t, uint32_t) override
    {
        blits.push_back({source, destination});
    }
    struct Call
    {
        Texture* source;
        RenderTexture* destination;
    };
    std::vector<Call> blits;
};

const float kRed[4] = {1, 0, 0, 1};
const float kGreen[4] = {0, 1, 0, 1};

// The recording device as the process's device, a temporary pool, a camera that renders now (without a
// target texture), and a buffer named "Effects".
class RenderingCommandBufferTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test expects its own once-reports.
        ClearReportedMessages();
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new CommandRecordingDevice(r); });
        device = static_cast<CommandRecordingDevice*>(CreateGfxDevice(0));
        ASSERT_NE(device, nullptr);
        GraphicsCaps& caps = *GraphicsCapsInstance();
        m_SavedCaps = caps;
        caps.maxRenderTextureSize = 2048;
        caps.npotRenderTextureLevel = 2;
        caps.supportsRenderTextureFormat[0] = true;
        caps.hasMultisampling = false;
        if (TemporaryRenderTexturePoolInstance() == nullptr)
            m_OwnPool = CreateTemporaryRenderTexturePool() != nullptr;
        SetGraphicsBlitService(&blits);
        camera = &Make<Camera>();
        ASSERT_NE(CameraListInstance(), nullptr);
        CameraListInstance()->SetCurrentCamera(camera);
        buffer = RenderingCommandBuffer::Create("Effects");
    }
    void TearDown() override
    {
        buffer->Release();
        CameraListInstance()->SetCurrentCamera(nullptr);
        SetGraphicsBlitService(nullptr);
        if (m_OwnPool)
        {
            TemporaryRenderTexturePoolInstance()->Clear();
            DestroyTemporaryRenderTexturePool();
        }
        for (Object* object : objects)
            Object::DestroyAndFree(object);
        *GraphicsCapsInstance() = m_SavedCaps;
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
    }

    template <class T> T& Make()
    {
        auto* object =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        objects.push_back(object);
        return *object;
    }
    RenderTexture& MakeTarget()
    {
        RenderTexture& texture = Make<RenderTexture>();
        texture.SetWidth(32);
        texture.SetHeight(32);
        texture.CreateIfNeeded();
        return texture;
    }
    void Run(const CommandStreamWriter& writer)
    {
        writer.WriteInto(*buffer);
        buffer->Prepare(context, queue);
        buffer->Execute(context, queue);
    }

    CommandRecordingDevice* device = nullptr;
    RecordingBlits blits;
    Camera* camera = nullptr;
    RenderingCommandBuffer* buffer = nullptr;
    GlobalShaderState context;
    RenderNodeQueue queue{kMemRenderer};
    std::vector<Object*> objects;

private:
    GraphicsCaps m_SavedCaps;
    bool m_OwnPool = false;
};

TEST_F(RenderingCommandBufferTest, AnEmptyBufferDoesNothingInEveryPass)
{
    buffer->SetRenderNodeCount(3);
    buffer->SetGlobalStateCount(1);
    const RenderTargetSetup before = device->bound;
    buffer->Prepare(context, queue);
    buffer->Execute(context, queue);
    buffer->ApplyGlobalState(context);
    buffer->ReleaseFrameResources();
    EXPECT_EQ(queue.GetNodeCount(), 0u);
    EXPECT_EQ(device->bound.color[0], before.color[0]);
    EXPECT_TRUE(device->clears.empty());
}

TEST_F(RenderingCommandBufferTest, DrawCommandsReserveTheirNodesAfterTheQueuesOwn)
{
    queue.nodes.resize_fill(2, RenderNode());
    CommandStreamWriter w;
    const size_t draw = w.Add(kRenderCommandDrawRenderer, 8, 40);
    w.Set(draw, 32, 7);
    buffer->SetRenderNodeCount(1);
    w.WriteInto(*buffer);
    buffer->Prepare(context, queue);
    EXPECT_EQ(queue.GetNodeCount(), 3u);
}

TEST_F(RenderingCommandBufferTest, AnUnknownKindIsReportedOnceStopsTheWalkAndRestoresTheTargets)
{
    RenderTexture& target = MakeTarget();
    RenderSurfaceBase* const before = device->bound.color[0];
    CommandStreamWriter first;
    first.AddRaw(99);
    first.Clear(kRed);
    LogCapture log;
    Run(first);
    buffer->Execute(context, queue);
    EXPECT_EQ(log.Count("Unknown RenderingCommandBuffer command: 99 (previous command: 21) in Effects"), 1);
    EXPECT_TRUE(device->clears.empty());

    buffer->ClearCommands();
    CommandStreamWriter later;
    later.SetRenderTarget(target.GetInstanceID(), 0, -1);
    later.AddRaw(99);
    later.Clear(kRed);
    Run(later);
    EXPECT_EQ(log.Count("Unknown RenderingCommandBuffer command: 99 (previous command: 5) in Effects"), 1);
    EXPECT_TRUE(device->clears.empty());
    EXPECT_EQ(device->bound.color[0], before);
}

TEST_F(RenderingCommandBufferTest, TargetsChangedByTheBufferAreRestoredAndOthersLeftAlone)
{
    RenderTexture& target = MakeTarget();
    RenderTexture& outer = MakeTarget();
    RenderTexture::SetActiveTarget(&outer);
    CommandStreamWriter w;
    w.SetRenderTarget(target.GetInstanceID(), 0, -1);
    w.Clear(kRed);
    Run(w);
    ASSERT_EQ(device->clears.size(), 1u);
    EXPECT_EQ(device->clears[0].target, target.GetColorSurface());
    EXPECT_EQ(device->bound.color[0], outer.GetColorSurface());

    RenderingCommandBuffer* clearOnly = RenderingCommandBuffer::Create("Clear only");
    CommandStreamWriter c;
    c.Clear(kGreen);
    c.WriteInto(*clearOnly);
    RenderTexture::SetActiveTarget(&target);
    const RenderTargetSetup before = device->bound;
    clearOnly->Execute(context, queue);
    EXPECT_EQ(device->bound.color[0], before.color[0]);
    clearOnly->Release();
}

TEST_F(RenderingCommandBufferTest, ABlitFromTheActiveTargetReadsTheTargetActiveAtThatPoint)
{
    RenderTexture& a = MakeTarget();
    RenderTexture& b = MakeTarget();
    RenderTexture& destination = MakeTarget();
    CommandStreamWriter w;
    w.SetRenderTarget(a.GetInstanceID(), 0, -1);
    w.Blit(0, 1, -1, destination.GetInstanceID(), 0, -1);
    w.SetRenderTarget(b.GetInstanceID(), 0, -1);
    w.Blit(0, 1, -1, destination.GetInstanceID(), 0, -1);
    Run(w);
    ASSERT_EQ(blits.blits.size(), 2u);
    EXPECT_EQ(blits.blits[0].source, &a);
    EXPECT_EQ(blits.blits[1].source, &b);
    EXPECT_EQ(blits.blits[1].destination, &destination);
}

TEST_F(RenderingCommandBufferTest, BuiltinTargetsComeFromTheCurrentCamera)
{
    RenderTexture& target = MakeTarget();
    RenderTexture& registered = MakeTarget();
    camera->SetBuiltinRenderTexture(3, &registered);
    CommandStreamWriter w;
    w.SetRenderTarget(target.GetInstanceID(), 0, -1);
    w.SetRenderTarget(0, 2, -1);
    w.Clear(kRed);
    w.SetRenderTarget(0, 3, -1);
    w.Clear(kGreen);
    w.SetRenderTarget(0, 4, -1);
    w.Clear(kRed);
    LogCapture log;
    Run(w);
    ASSERT_EQ(device->clears.size(), 3u);
    // Without a camera target, type 2 is the back buffer.
    EXPECT_EQ(device->clears[0].target, device->GetBackBufferColorSurface());
    EXPECT_EQ(device->clears[1].target, registered.GetColorSurface());
    // Type 4 is not registered: the clear goes where the target already was.
    EXPECT_EQ(device->clears[2].target, registered.GetColorSurface());
    EXPECT_EQ(log.Count("CommandBuffer: built-in render texture type 4 not found while executing Effects "
                        "(SetRenderTarget)"),
              1);
}

TEST_F(RenderingCommandBufferTest, ATemporaryReleasedEarlyStaysValidUntilTheFrameResourcesGo)
{
    const int32_t name = FastPropertyName::IdFromName("_Scratch");
    const int32_t missing = FastPropertyName::IdFromName("_Missing");
    CommandStreamWriter w;
    w.GetTemporary(name, 16, 8);
    w.ReleaseTemporary(name);
    w.SetRenderTarget(0, 0, name);
    w.Clear(kRed);
    w.SetRenderTarget(0, 0, missing);
    LogCapture log;
    Run(w);
    ASSERT_EQ(buffer->GetTemporaryCount(), 1u);
    TemporaryRenderTexturePool& pool = *TemporaryRenderTexturePoolInstance();
    ASSERT_EQ(pool.GetLent().size(), 1u);
    ASSERT_EQ(device->clears.size(), 1u);
    RenderTexture* temporary = PPtr<RenderTexture>(pool.GetLent().begin()->first).Dereference();
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetWidth(), 16);
    EXPECT_EQ(device->clears[0].target, temporary->GetColorSurface());
    EXPECT_EQ(log.Count("CommandBuffer: temporary render texture _Missing not found while executing Effects "
                        "(SetRenderTarget)"),
              1);
    // The temporary is the global texture of its name.
    EXPECT_NE(context.properties.Find(kShaderPropTexture, name), -1);

    buffer->ReleaseFrameResources();
    EXPECT_EQ(buffer->GetTemporaryCount(), 0u);
    EXPECT_TRUE(pool.GetLent().empty());
}

TEST_F(RenderingCommandBufferTest, BuiltinNamesGoToTheDeviceTablesAndOthersToTheGlobalSheet)
{
    const int32_t builtinVector = int32_t(FastPropertyName::kBuiltinVectorTag | 100);
    const int32_t builtinMatrix = int32_t(FastPropertyName::kBuiltinMatrixTag | 7);
    const int32_t tint = FastPropertyName::IdFromName("_Tint");
    CommandStreamWriter w;
    for (int32_t name : {builtinVector, tint})
    {
        const size_t r = w.Add(kRenderCommandSetGlobalVector, 4, 20);
        w.Set(r, 0, name);
        w.Set(r, 4, Vector4f(1, 2, 3, 4));
    }
    const size_t m = w.Add(kRenderCommandSetGlobalMatrix, 4, 68);
    w.Set(m, 0, builtinMatrix);
    w.Set(m, 4 + 4 * 5, 9.0f);
    const size_t f = w.Add(kRenderCommandSetGlobalFloat, 4, 8);
    w.Set(f, 0, tint);
    w.Set(f, 4, 0.5f);
    Run(w);
    const BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    EXPECT_EQ(values.vectors[100].z, 3.0f);
    EXPECT_EQ(values.matrices[7].m_Data[5], 9.0f);
    EXPECT_EQ(context.properties.Find(kShaderPropVector, builtinVector), -1);
    const int32_t tintVector = context.properties.FindPropertyIndex(tint, kShaderPropVector);
    ASSERT_NE(tintVector, -1);
    EXPECT_EQ(context.properties.GetVector(tintVector).w, 4.0f);
    EXPECT_NE(context.properties.Find(kShaderPropFloat, tint), -1);

    // Applying the global state alone writes every vector into the given context's sheet.
    GlobalShaderState shadow;
    buffer->SetGlobalStateCount(1);
    buffer->ApplyGlobalState(shadow);
    EXPECT_NE(shadow.properties.Find(kShaderPropVector, builtinVector), -1);
    EXPECT_NE(shadow.properties.Find(kShaderPropFloat, tint), -1);
    EXPECT_TRUE(device->clears.empty());
}

TEST_F(RenderingCommandBufferTest, ApplyingGlobalStateSkipsEverythingButGlobalValues)
{
    RenderTexture& target = MakeTarget();
    CommandStreamWriter w;
    w.SetRenderTarget(target.GetInstanceID(), 0, -1);
    w.Clear(kRed);
    const size_t f = w.Add(kRenderCommandSetGlobalFloat, 4, 8);
    w.Set(f, 0, FastPropertyName::IdFromName("_Strength"));
    w.WriteInto(*buffer);
    buffer->ApplyGlobalState(context);
    EXPECT_EQ(context.properties.Find(kShaderPropFloat, FastPropertyName::IdFromName("_Strength")), -1)
        << "a buffer without global-state commands counted does nothing";
    buffer->SetGlobalStateCount(1);
    const RenderTargetSetup before = device->bound;
    buffer->ApplyGlobalState(context);
    EXPECT_NE(context.properties.Find(kShaderPropFloat, FastPropertyName::IdFromName("_Strength")), -1);
    EXPECT_TRUE(device->clears.empty());
    EXPECT_EQ(device->bound.color[0], before.color[0]);
}

std::vector<int32_t> s_PluginEvents;
GlobalShaderState* s_Context = nullptr;
void RecordPluginEvent(int32_t eventId)
{
    // Inside the buffer's execution the context says so.
    s_PluginEvents.push_back(s_Context->executingCommandBuffer != 0 ? eventId : -eventId);
}

TEST_F(RenderingCommandBufferTest, APluginEventCallsItsCallbackWithItsIdAndANullCallbackIsSkipped)
{
    s_PluginEvents.clear();
    s_Context = &context;
    CommandStreamWriter w;
    for (GfxDevice::PluginCallback callback : {&RecordPluginEvent, GfxDevice::PluginCallback(nullptr)})
    {
        const size_t r = w.Add(kRenderCommandIssuePluginEvent, 8, 16);
        w.Set(r, 0, callback);
        w.Set(r, 8, int32_t(42));
    }
    Run(w);
    EXPECT_EQ(s_PluginEvents, std::vector<int32_t>{42});
    EXPECT_EQ(context.executingCommandBuffer, 0);
}

TEST_F(RenderingCommandBufferTest, EventListsRunTheirBuffersInOrderAndCopiesAreDeep)
{
    RenderingCommandBuffer* second = RenderingCommandBuffer::Create("Second");
    CommandStreamWriter red, green;
    red.Clear(kRed);
    green.Clear(kGreen);
    red.WriteInto(*buffer);
    green.WriteInto(*second);
    {
        CommandBufferEventLists lists(kCameraEventCount);
        lists.AddCommandBuffer(kCameraEventAfterSkybox, *buffer);
        lists.AddCommandBuffer(kCameraEventAfterSkybox, *second);
        EXPECT_EQ(buffer->GetRefCount(), 2);

        lists.PrepareEvent(kCameraEventAfterSkybox, context, queue);
        lists.ExecuteEvent(kCameraEventAfterSkybox, context, queue);
        lists.ExecuteEvent(kCameraEventBeforeSkybox, context, queue);
        ASSERT_EQ(device->clears.size(), 2u);
        EXPECT_EQ(device->clears[0].red, 1.0f);
        EXPECT_EQ(device->clears[1].red, 0.0f);

        const CommandBufferEventLists copy(lists);
        const RenderingCommandBuffer* copied = copy.GetList(kCameraEventAfterSkybox)[0];
        EXPECT_NE(copied, buffer);
        EXPECT_EQ(copied->GetName(), buffer->GetName());
        ASSERT_EQ(copied->GetCommandLength(), buffer->GetCommandLength());
        EXPECT_EQ(std::memcmp(copied->GetCommandBytes(), buffer->GetCommandBytes(), buffer->GetCommandLength()), 0);
        EXPECT_EQ(buffer->GetRefCount(), 2);

        lists.ReleaseList(kCameraEventAfterSkybox);
        EXPECT_TRUE(lists.GetList(kCameraEventAfterSkybox).empty());
        EXPECT_EQ(buffer->GetRefCount(), 1);
        lists.AddCommandBuffer(kLightEventAfterShadowMap, *second);
    }
    // The lists' destruction dropped their reference; the buffer lives on with its creator's.
    EXPECT_EQ(second->GetRefCount(), 1);
    second->Release();
}

TEST_F(RenderingCommandBufferTest, ACopyOwnsFreshCopiesOfThePerDrawSheets)
{
    void* memory =
        AllocateWithLabel(sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet), kMemShader, 0, __FILE__, __LINE__);
    ShaderPropertySheet* sheet = new (memory) ShaderPropertySheet(kMemShader);
    sheet->SetFloatValue(FastPropertyName::IdFromName("_Level"), 2.0f);
    buffer->AddPropertySheet(*sheet);
    sheet->DropReference(kMemShader);
    RenderingCommandBuffer* copy = RenderingCommandBuffer::CreateCopy(*buffer);
    EXPECT_EQ(copy->GetPropertySheetCount(), 1u);
    buffer->ClearCommands();
    EXPECT_EQ(buffer->GetPropertySheetCount(), 0u);
    EXPECT_EQ(copy->GetPropertySheetCount(), 1u);
    copy->Release();
}
} // namespace
