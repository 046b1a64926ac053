#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/Device.h"
#include "Platform/Metal/Texture.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/tests/CameraObjects.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int kWidth = 16;
constexpr int kHeight = 12;

class CameraMetalTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static bool started = false;
        if (started)
            return;
        started = true;
        StartLinkedModules();
        StartRegisteredClasses();
        SetMetalDeviceProvider(&mtl::Device::CreateSystemDefaultDevice);
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        if (CameraListInstance() == nullptr)
            CreateCameraList();
    }
};
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new CameraMetalTestEnvironment);

// A quad of world space in front of the cameras, drawn through the device's immediate mode by its
// node's callback with whatever pass the loop applied.
class QuadRenderer : public IntermediateRenderer
{
public:
    QuadRenderer(float x0, float y0, float x1, float y1, int32_t materialID, int32_t layer)
        : IntermediateRenderer(kCanvasBatchRendererType), m_Corners{x0, y0, x1, y1}
    {
        Initialize(Matrix4x4f::identity,
                   AABB(Vector3f((x0 + x1) / 2, (y0 + y1) / 2, 10.0f), Vector3f((x1 - x0) / 2, (y1 - y0) / 2, 0.5f)),
                   materialID, layer, 1, false);
    }
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override
    {
        const int32_t index = FillRenderNodeData(nodes, entry);
        if (index >= 0)
        {
            nodes[index].renderCallback = &Draw;
            nodes[index].customData = m_Corners;
        }
        return index;
    }

private:
    static void Draw(const RenderNode* nodes, uint32_t index, const void*, uint32_t)
    {
        const float* c = static_cast<const float*>(nodes[index].customData);
        GfxDevice& device = *GfxDeviceInstance();
        const uint32_t positions = 1u << 0;
        const int order[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        const float corners[4][2] = {{c[0], c[1]}, {c[2], c[1]}, {c[2], c[3]}, {c[0], c[3]}};
        device.ImmediateBegin(kPrimitiveTriangles, &positions);
        for (int i : order)
            device.ImmediateVertex(corners[i][0], corners[i][1], 10.0f);
        device.ImmediateEnd();
    }
    float m_Corners[4];
};

// Everything the frame's passes and draws were encoded with, in words that do not depend on identity.
std::string Describe(const std::vector<mtl::Command>& commands)
{
    std::ostringstream out;
    for (const mtl::Command& command : commands)
    {
        const auto* pass = std::get_if<mtl::RenderPassCommand>(&command);
        if (!pass)
            continue;
        const mtl::ColorAttachment& color = pass->pass.colorAttachments[0];
        out << "pass load " << int(color.loadAction) << " clear " << color.clearColor.red << ","
            << color.clearColor.green << "," << color.clearColor.blue << "\n";
        for (const mtl::DrawCommand& draw : pass->draws)
        {
            const mtl::RenderPipelineDescriptor& p = draw.pipeline->Descriptor();
            out << " draw " << p.vertexFunction->Name() << "/" << p.fragmentFunction->Name() << " viewport "
                << draw.viewport.originX << "," << draw.viewport.originY << "," << draw.viewport.width << ","
                << draw.viewport.height << " indices " << draw.indexCount << " vertices " << draw.vertexCount << "\n";
        }
    }
    return out.str();
}

Shader* LoadShader(const char* name)
{
    const std::string path = std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + name;
    return ReadShaderAssetFile(path);
}

Camera* NewCamera(float depth, uint32_t layerMask, RenderSurfaceBase* color, RenderSurfaceBase* depthSurface,
                  std::vector<GameObject*>& gameObjects)
{
    Camera* camera = NewCameraObject();
    GameObject* gameObject = camera->GetGameObjectPtr();
    camera->m_Depth = depth;
    camera->m_ClearFlags = depth == 0.0f ? 2 : 3;
    camera->m_BackGroundColor = ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f);
    camera->m_CullingMask.m_Bits = layerMask;
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kHeight / 2.0f);
    RenderSurfaceBase* colors[1] = {color};
    RenderTexture* owners[1] = {nullptr};
    camera->SetTargetBuffers(nullptr, 1, colors, depthSurface, owners);
    gameObject->Activate();
    camera->ResetAspect();
    gameObjects.push_back(gameObject);
    return camera;
}

// What a frame left: its passes and draws in words, and the pixels of its colour target as RGBA8 rows.
struct RenderedFrame
{
    std::string draws;
    std::vector<uint8_t> pixels;
};

// Two cameras, each with its quad: the first clears to blue and draws red over the left half, the
// second clears only depth and draws green over the top right quarter.
RenderedFrame RenderTwoCameraFrame(GfxThreadingOption threading)
{
    SetGfxThreadingOption(threading);
    RenderedFrame frame;
    GfxDevice* device = CreateGfxDevice(0);
    EXPECT_NE(device, nullptr);
    if (device == nullptr)
        return frame;
    auto* concrete = dynamic_cast<GfxDeviceMetal*>(ExecutingGfxDeviceInstance());
    EXPECT_NE(concrete, nullptr);
    GlobalShaderState::Create();
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, kWidth, kHeight, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, kWidth, kHeight, 1, kTexDim2D, 2, 0);
    Shader* shader = LoadShader("UnlitColor.shader");
    FastPropertyName colorName;
    colorName.AssignFromName("_Color");
    std::vector<Material*> materials;
    for (const ColorRGBAf& tint : {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 1)})
    {
        materials.push_back(Material::CreateFromShader(*shader, 0));
        materials.back()->SetColorProperty(colorName.index, tint);
    }
    std::vector<GameObject*> gameObjects;
    NewCamera(0.0f, 1u << 0, color, depth, gameObjects);
    NewCamera(1.0f, 1u << 1, color, depth, gameObjects);
    IntermediateRendererList& renderers = GetRendererScene()->GetIntermediateRenderers();
    renderers.Add(new QuadRenderer(-8, -6, 0, 6, materials[0]->GetInstanceID(), 0));
    renderers.Add(new QuadRenderer(0, 0, 8, 6, materials[1]->GetInstanceID(), 1));

    CameraListInstance()->RenderOnscreenCameras(0);
    device->EndFrame();
    device->PresentFrame();
    device->FinishRendering();
    if (concrete != nullptr && concrete->LastCommittedCommandBuffer() != nullptr)
    {
        const std::vector<mtl::Command>& commands = concrete->LastCommittedCommandBuffer()->Commands();
        frame.draws = Describe(commands);
        for (const mtl::Command& command : commands)
            if (const auto* pass = std::get_if<mtl::RenderPassCommand>(&command); pass && frame.pixels.empty())
                frame.pixels = mtl::CopyPixelsAsRGBA8(*pass->pass.colorAttachments[0].texture);
    }

    renderers.Truncate(0);
    for (GameObject* gameObject : gameObjects)
        DestroyGameObjectHierarchy(*gameObject);
    for (Material* material : materials)
        Object::DestroyAndFree(material);
    Object::DestroyAndFree(shader);
    Shader::DeleteDefaultRuntimeShader();
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
    GlobalShaderState::Destroy();
    DestroyGfxDevice();
    return frame;
}

// The colours of the frame's pixels, row by row from the top: B blue, R red, G green, ? anything else.
std::string ColourMap(const std::vector<uint8_t>& pixels)
{
    std::string map;
    for (size_t at = 0; at + 4 <= pixels.size(); at += 4)
    {
        const uint8_t* p = &pixels[at];
        const bool opaque = p[3] == 255;
        map += !opaque                                 ? '?'
               : p[0] == 0 && p[1] == 0 && p[2] == 255 ? 'B'
               : p[0] == 255 && p[1] == 0 && p[2] == 0 ? 'R'
               : p[0] == 0 && p[1] == 255 && p[2] == 0 ? 'G'
                                                       : '?';
        if (map.size() % (kWidth + 1) == kWidth)
            map += '\n';
    }
    return map;
}

// The frame's pixels come out alike directly and behind the render thread, which replays the draws and
// releases the loops' objects in command order. The red quad's right edge and the green quad's left and
// bottom edges lie on pixel borders (x = 8 and y = 6 of the 16 × 12 target, whose world units are
// pixels), so no pixel is shared: columns 0 to 7 are red, rows 0 to 5 of columns 8 to 15 green, the rest
// the first camera's blue, which the second camera's depth-only clear leaves alone.
TEST(CameraFrameMetal, ATwoCameraFrameLeavesTheSamePixelsDirectlyAndBehindTheClient)
{
    const RenderedFrame direct = RenderTwoCameraFrame(kGfxThreadingForceDirect);
    const RenderedFrame threaded = RenderTwoCameraFrame(kGfxThreadingForceThreaded);
    std::string expected;
    for (int y = 0; y < kHeight; ++y)
        expected += std::string(8, 'R') + std::string(8, y < 6 ? 'G' : 'B') + "\n";
    EXPECT_EQ(ColourMap(direct.pixels), expected);
    EXPECT_EQ(ColourMap(threaded.pixels), expected);
    // One pass: the first camera's clear as its load action, its quad, the second camera's depth clear,
    // which the device draws as its clear quad inside the pass, and its quad.
    EXPECT_EQ(direct.draws, "pass load 2 clear 0,0,1\n"
                            " draw vmain/fmain viewport 0,0,16,12 indices 0 vertices 12\n"
                            " draw mtlClearVertexShader/mtlClearFragmentShader viewport 0,0,16,12 indices 6 "
                            "vertices 0\n"
                            " draw vmain/fmain viewport 0,0,16,12 indices 0 vertices 12\n");
    EXPECT_EQ(threaded.draws, direct.draws);
}
} // namespace
