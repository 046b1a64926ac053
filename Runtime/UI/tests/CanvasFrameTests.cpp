#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasLoopSteps.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/tests/UIShaderAssets.h"
#include "Runtime/UI/tests/UITestScene.h"

using namespace UI;

namespace frametest
{
std::vector<std::string> s_Order;

// The engine API's canvas class as the frame step finds it: its will-render callback records itself
// with the rebuild state of the canvas being watched.
class Canvas : public pravix::Object
{
    PRAVIX_OBJECT(Canvas, pravix::Object)
public:
    static void SendWillRenderCanvases();
    static UI::Canvas* s_Watched;
};
UI::Canvas* Canvas::s_Watched = nullptr;

void Canvas::SendWillRenderCanvases()
{
    s_Order.push_back(s_Watched != nullptr && s_Watched->IsDirty() ? "will render, canvas dirty" : "will render");
}
} // namespace frametest

PRAVIX_DEFINE_CLASS(frametest::Canvas, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Canvas")
{
    c.Method("SendWillRenderCanvases", &frametest::Canvas::SendWillRenderCanvases);
}

namespace
{
// The engine image holding the test's canvas class.
class EngineImage : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override { return frametest::Canvas::StaticClass()->image; }
};

// The test's engine image holds only the canvas class: the table's build reports every other entry it logs.
void ExpectTheImagesGapsReported()
{
    for (const auto& row : EngineManagedTypeTableRows())
    {
        const ManagedTypeLookup& lookup = row.lookup;
        if (lookup.report != kManagedTypeLogged || std::string(lookup.className) == "Canvas")
            continue;
        const std::string owner = std::string("[TessalyEngine.dll]") + lookup.nameSpace + "." + lookup.className;
        ExpectLoggedLine(lookup.methodName == nullptr
                             ? "Unable to find type " + owner
                             : std::string("Unable to find method ") + lookup.methodName + " in " + owner);
    }
}

// A device of the tests' own, recording the draws and the texture sheets applied.
class DrawRecordingDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;
    // Programs that build and run, so that passes apply.
    GpuProgram* CreateGpuProgram(GpuProgramType, const GpuProgramSource&, GpuProgramCreateOutput&) override
    {
        return new GpuProgram();
    }
    void DestroyGpuProgram(GpuProgram* program) override { delete program; }
    void ApplyShaderPropertiesCopy(const ShaderPropertySheet&) override { Record("ApplyShaderPropertiesCopy"); }
    void DrawBuffers(GfxBuffer*, const VertexStreamSource*, int, const DrawBuffersRange* ranges, int rangeCount,
                     VertexDeclaration*, uint32_t) override
    {
        for (int i = 0; i < rangeCount; ++i)
            Record("DrawBuffers " + std::to_string(ranges[i].firstIndexByte) + " " +
                   std::to_string(ranges[i].indexCount));
    }
};

// The draws and sheets applied since the last call.
std::vector<std::string> Draws()
{
    std::vector<std::string> draws;
    for (const std::string& call : TestGfxDevice::Calls())
        if (call.rfind("DrawBuffers", 0) == 0 || call == "ApplyShaderPropertiesCopy")
            draws.push_back(call);
    TestGfxDevice::Calls().clear();
    return draws;
}

class CanvasFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        ASSERT_NE(InstallTestDevice<DrawRecordingDevice>(kRenderingAPIOpenGLES3, kGfxRendererOpenGLES3x), nullptr);
        // The OpenGL ES program types, so that the shader's programs are chosen.
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.gpuProgramTypeMask = 0x1FC;
        caps.graphicsTier = 2;
        TestGfxDevice::Calls().clear();
        if (CameraListInstance() == nullptr)
        {
            CreateCameraList();
            m_MadeCameraList = true;
        }
        frametest::s_Order.clear();
        m_Shaders = std::make_unique<uitest::ShaderAssets>();
    }
    void TearDown() override
    {
        frametest::Canvas::s_Watched = nullptr;
        for (Camera* camera : m_Cameras)
            camera->GetIntermediateRenderers().Truncate(0);
        m_Scene.reset();
        m_Shaders.reset();
        if (m_MadeCameraList)
            DestroyCameraList();
        RemoveTestDevice(kGfxRendererOpenGLES3x);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    uitest::Scene& scene() { return *m_Scene; }
    Canvas& NewCanvas(int sortingOrder = 0)
    {
        Canvas& canvas = scene().Attach<Canvas>(scene().Add(nullptr));
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }
    CanvasRenderer& AddQuad(Canvas& canvas, Material& material)
    {
        auto& renderer = scene().Attach<CanvasRenderer>(scene().Add(&canvas.GetGameObject()));
        renderer.SetMesh(&scene().Quad(0, 0, 2, 2));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(&material, 0);
        return renderer;
    }
    Camera& NewCamera()
    {
        Camera& camera = scene().Attach<Camera>(scene().Add(nullptr));
        m_Cameras.push_back(&camera);
        return camera;
    }

    Material& NewUIMaterial() { return scene().NewMaterial(&m_Shaders->UIDefault()); }

    std::unique_ptr<uitest::Scene> m_Scene = std::make_unique<uitest::Scene>();
    std::unique_ptr<uitest::ShaderAssets> m_Shaders;
    std::vector<Camera*> m_Cameras;
    bool m_MadeCameraList = false;
};

class Listener : public UserListListener
{
public:
    void OnResourceDestroyed(UserListEvent event) override { heard.push_back(event); }
    std::vector<UserListEvent> heard;
};
} // namespace

TEST_F(CanvasFrameTest, TheWillRenderCallbackRunsOnceBeforeTheCanvasesUpdate)
{
    Material& material = scene().NewMaterial();
    Canvas& canvas = NewCanvas();
    AddQuad(canvas, material);
    frametest::Canvas::s_Watched = &canvas;
    ASSERT_TRUE(canvas.IsDirty());
    EngineImage image;
    SetManagedImageListService(&image);
    BuildEngineManagedTypeTable();
    ExpectTheImagesGapsReported();
    WillRenderCanvasesStep();
    SetManagedImageListService(nullptr);
    ClearEngineManagedTypeTable();
    EXPECT_EQ(frametest::s_Order, std::vector<std::string>{"will render, canvas dirty"});
    EXPECT_FALSE(canvas.IsDirty());
    EXPECT_EQ(canvas.GetBatches().size(), 1u);
}

TEST_F(CanvasFrameTest, RenderOrderIsTheListIndexSortedBySortingOrder)
{
    Canvas& late = NewCanvas(5);
    Canvas& early = NewCanvas(-3);
    Canvas& middle = NewCanvas(0);
    CanvasManager& manager = *GetCanvasManager();
    EXPECT_EQ(manager.GetRenderOrder(&early), 0);
    EXPECT_EQ(manager.GetRenderOrder(&middle), 1);
    EXPECT_EQ(manager.GetRenderOrder(&late), 2);
    late.SetEnabled(false);
    EXPECT_EQ(manager.GetRenderOrder(&late), 2) << "absent: the list's length";
    EXPECT_EQ(manager.GetRenderOrder(nullptr), 2);
    middle.SetSortingOrder(-10);
    EXPECT_EQ(manager.GetRenderOrder(&middle), 0);
}

// Sorting belongs to the root or to a nested canvas that overrides it. The order keeps 16 signed bits; a
// nested canvas without override reads its root's and ignores its own setters; the layer setter does
// nothing on overlay canvases, makes an unknown id 0 and stores the layer's place from the default.
TEST_F(CanvasFrameTest, SortingBelongsToTheRootOrToANestedCanvasThatOverridesIt)
{
    auto* tags = static_cast<TagManager*>(
        Object::Produce(TagManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    tags->ResetToDefaults();
    const std::vector<SortingLayerEntry> layers = {{LabelledString("Back", kMemString), 11},
                                                   {LabelledString("Default", kMemString), 0},
                                                   {LabelledString("Front", kMemString), 22}};
    tags->ApplyStoredNames(nullptr, nullptr, &layers);
    SetGameManagerByIndex(kTagManager, tags);
    Canvas& root = NewCanvas();
    Canvas& nested = scene().Attach<Canvas>(scene().Add(&root.GetGameObject()));
    CanvasManager& manager = *GetCanvasManager();

    struct Step
    {
        const char* what;
        void (*act)(Canvas& root, Canvas& nested);
        int32_t rootOrder, rootLayer, rootValue, nestedOrder, nestedLayer;
    };
    const Step steps[] = {
        {"orders on both", [](Canvas& r, Canvas& n) { r.SetSortingOrder(70000), n.SetSortingOrder(12); }, 4464, 0, 0,
         4464, 0},
        {"a layer on an overlay", [](Canvas& r, Canvas&) { r.SetSortingLayerID(22); }, 4464, 0, 0, 4464, 0},
        {"a layer in the world", [](Canvas& r, Canvas&) { r.SetRenderMode(kWorldSpace), r.SetSortingLayerID(22); },
         4464, 22, 1, 4464, 22},
        {"an unknown layer", [](Canvas& r, Canvas&) { r.SetSortingLayerID(7); }, 4464, 0, 0, 4464, 0},
        {"the layer behind", [](Canvas& r, Canvas& n) { r.SetSortingLayerID(11), n.SetSortingLayerID(22); }, 4464, 11,
         -1, 4464, 11},
        {"override", [](Canvas&, Canvas& n) { n.SetOverrideSorting(true), n.SetSortingLayerID(22); }, 4464, 11, -1, 0,
         22},
        {"its own order", [](Canvas&, Canvas& n) { n.SetSortingOrder(-70000); }, 4464, 11, -1, -4464, 22},
        {"override off", [](Canvas&, Canvas& n) { n.SetOverrideSorting(false); }, 4464, 11, -1, 4464, 11},
    };
    for (const Step& step : steps)
    {
        step.act(root, nested);
        EXPECT_EQ(root.GetSortingOrder(), step.rootOrder) << step.what;
        EXPECT_EQ(root.GetSortingLayerID(), step.rootLayer) << step.what;
        EXPECT_EQ(root.GetSortingLayerValue(), step.rootValue) << step.what;
        EXPECT_EQ(nested.GetSortingOrder(), step.nestedOrder) << step.what;
        EXPECT_EQ(nested.GetSortingLayerID(), step.nestedLayer) << step.what;
        if (std::string(step.what) == "its own order")
        {
            EXPECT_LT(manager.GetRenderOrder(&root), manager.GetRenderOrder(&nested)) << "its layer is in front";
        }
    }
    SetGameManagerByIndex(kTagManager, nullptr);
    Object::DestroyAndFree(tags);
}

// An overlay canvas nested in another that overrides sorting draws its own batches in its own place.
TEST_F(CanvasFrameTest, ANestedCanvasThatOverridesSortingDrawsInItsOwnPlace)
{
    Material& material = NewUIMaterial();
    Canvas& root = NewCanvas(1);
    AddQuad(root, material);
    Canvas& nested = scene().Attach<Canvas>(scene().Add(&root.GetGameObject()));
    for (int i = 0; i < 3; ++i)
        AddQuad(nested, material);
    Draws();
    DrawOverlayCanvasesHook(0);
    EXPECT_EQ(Draws(), std::vector<std::string>{"DrawBuffers 0 24"});
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(0);
    DrawOverlayCanvasesHook(0);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawBuffers 0 18", "DrawBuffers 0 6"}));
    nested.SetSortingOrder(2);
    DrawOverlayCanvasesHook(0);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawBuffers 0 6", "DrawBuffers 0 18"}));
}

// An overlay canvas of 100 renderers sharing a material and a texture is one draw with the texture's
// sheet; another texture splits the draw at that renderer.
TEST_F(CanvasFrameTest, AHundredRenderersSharingMaterialAndTextureAreOneDraw)
{
    Material& material = NewUIMaterial();
    Texture2D& texture = scene().NewTexture();
    Texture2D& other = scene().NewTexture();
    Canvas& canvas = NewCanvas();
    std::vector<CanvasRenderer*> renderers;
    for (int i = 0; i < 100; ++i)
    {
        renderers.push_back(&AddQuad(canvas, material));
        renderers.back()->SetTexture(&texture);
    }
    Draws();
    DrawOverlayCanvasesHook(0);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"ApplyShaderPropertiesCopy", "DrawBuffers 0 600"}));

    renderers[40]->SetTexture(&other);
    DrawOverlayCanvasesHook(0);
    EXPECT_EQ(Draws(),
              (std::vector<std::string>{"ApplyShaderPropertiesCopy", "DrawBuffers 0 240", "ApplyShaderPropertiesCopy",
                                        "DrawBuffers 480 6", "ApplyShaderPropertiesCopy", "DrawBuffers 492 354"}));
    DrawOverlayCanvasesHook(0);
    EXPECT_EQ(Draws().size(), 6u) << "drawn again from the same batches";
}

// The display hook draws each overlay canvas of the display in render order; another display's waits.
TEST_F(CanvasFrameTest, TheDisplayHookDrawsItsOverlayCanvasesInRenderOrder)
{
    Material& material = NewUIMaterial();
    Canvas& second = NewCanvas(2);
    for (int i = 0; i < 3; ++i)
        AddQuad(second, material);
    Canvas& first = NewCanvas(1);
    AddQuad(first, material);
    Canvas& elsewhere = NewCanvas(0);
    elsewhere.SetTargetDisplay(1);
    AddQuad(elsewhere, material);
    Draws();
    DrawOverlayCanvasesHook(0);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawBuffers 0 6", "DrawBuffers 0 18"}));
    EXPECT_TRUE(elsewhere.IsDirty());
    DrawOverlayCanvasesHook(1);
    EXPECT_EQ(Draws(), std::vector<std::string>{"DrawBuffers 0 6"});
}

TEST_F(CanvasFrameTest, ADestroyedCanvasNotifiesItsUsers)
{
    Canvas& canvas = NewCanvas();
    Listener listener;
    UserListNode node(nullptr, &listener);
    canvas.GetUsers().AddUser(node);
    DestroyObjectChecked(&canvas, false);
    EXPECT_EQ(listener.heard, std::vector<UserListEvent>{kUserListResourceDestroyed});
    EXPECT_FALSE(node.IsInList());
}

// A camera canvas gives its camera one batch renderer per batch, sorted by the canvas's layer and order;
// new geometry makes the renderers of the old let go of it.
TEST_F(CanvasFrameTest, ACameraCanvasMakesOneBatchRendererPerBatchForItsCamera)
{
    Camera& camera = NewCamera();
    Camera& other = NewCamera();
    Canvas& canvas = NewCanvas(-2);
    canvas.SetRenderMode(kScreenSpaceCamera);
    canvas.SetCamera(&camera);
    Material& a = scene().NewMaterial();
    Material& b = scene().NewMaterial();
    AddQuad(canvas, a);
    AddQuad(canvas, b);
    AddQuad(canvas, b);
    EXPECT_EQ(canvas.GetRenderMode(), kScreenSpaceCamera);

    PrepareOffScreenCameraCanvasesStep();
    PrepareOnScreenCameraCanvasesStep();
    IntermediateRendererList& list = camera.GetIntermediateRenderers();
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(other.GetIntermediateRenderers().GetCount(), 0u);
    auto* firstBatch = static_cast<CanvasBatchIntermediateRenderer*>(list.GetItems()[0].renderer);
    auto* secondBatch = static_cast<CanvasBatchIntermediateRenderer*>(list.GetItems()[1].renderer);
    EXPECT_EQ(firstBatch->GetMaterialID(0), a.GetInstanceID());
    EXPECT_EQ(secondBatch->GetMaterialID(0), b.GetInstanceID());
    EXPECT_EQ(firstBatch->m_RendererData.sortingKey, (0x8000u << 16) | uint32_t(0x8000 - 2));
    EXPECT_EQ(secondBatch->GetSortKey(), 1);
    EXPECT_EQ(secondBatch->GetSubBatchCount(), 1u);

    AddQuad(canvas, a);
    canvas.UpdateBatches();
    EXPECT_EQ(firstBatch->GetSubBatchCount(), 0u) << "the old geometry went away";
    EXPECT_EQ(secondBatch->GetSubBatchCount(), 0u);
    EXPECT_FALSE(firstBatch->IsLinkedToAssetOwner());
}

// A camera canvas whose camera is gone reads and draws as an overlay.
TEST_F(CanvasFrameTest, ACameraCanvasWithoutItsCameraIsAnOverlay)
{
    Canvas& canvas = NewCanvas();
    canvas.SetRenderMode(kScreenSpaceCamera);
    EXPECT_EQ(canvas.GetRenderMode(), kScreenSpaceOverlay);
    Camera& camera = NewCamera();
    canvas.SetCamera(&camera);
    EXPECT_EQ(canvas.GetRenderMode(), kScreenSpaceCamera);
    canvas.SetCamera(nullptr);
    AddQuad(canvas, scene().NewMaterial());
    PrepareOffScreenCameraCanvasesStep();
    PrepareOnScreenCameraCanvasesStep();
    EXPECT_EQ(camera.GetIntermediateRenderers().GetCount(), 0u);
    DrawOverlayCanvasesHook(0);
    EXPECT_FALSE(canvas.IsDirty()) << "drawn with the overlays";
}
