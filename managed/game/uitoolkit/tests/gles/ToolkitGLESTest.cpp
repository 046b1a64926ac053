#include "managed/game/uitoolkit/tests/gles/ToolkitGLESTest.h"

#include <cstring>
#include <string>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

namespace Game
{
namespace
{
Shader* s_ErrorShader = nullptr;

Object* FindBuiltin(const ClassTypeRecord& type, const char* name)
{
    return &type == Shader::GetStaticTypeRecord() && std::strcmp(name, Shader::kErrorShaderName) == 0 ? s_ErrorShader
                                                                                                      : nullptr;
}
} // namespace

ToolkitGLESTest::ToolkitGLESTest(std::initializer_list<const char*> shaders)
{
    glestest::EnsureGLESDevice();
    m_Device = glestest::DrawIntoMainTarget();
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    if (CameraListInstance() == nullptr)
        CreateCameraList();
    GlobalShaderState::Create();
    s_ErrorShader = ReadAsset("Internal-ErrorShader");
    Shader::SetBuiltinAssetLookup(&FindBuiltin);
    std::vector<Shader*> read;
    for (const char* name : shaders)
        read.push_back(ReadAsset(name));
    UseShaders(read);
    if (GetBuiltinWhiteTexture() == nullptr)
        InitBuiltinTextures();
}

ToolkitGLESTest::~ToolkitGLESTest()
{
    UIDrawCall::DisposeAll();
    m_Shaders.reset();
    Object::DestroyAndFree(s_ErrorShader);
    s_ErrorShader = nullptr;
    Shader::DeleteDefaultRuntimeShader();
    Shader::SetBuiltinAssetLookup(nullptr);
    GlobalShaderState::Destroy();
    GfxDeviceInstance()->ResetCachedState();
}

Shader* ToolkitGLESTest::ReadAsset(const char* name)
{
    return ReadShaderAssetFile(std::string(TESSALY_UITOOLKIT_SHADER_ASSETS_DIR) + "/" + name + ".shader");
}

void ToolkitGLESTest::UseShaders(const std::vector<Shader*>& shaders)
{
    m_Shaders.reset();
    m_Shaders = std::make_unique<ToolkitShaders>(shaders);
}

void ToolkitGLESTest::AddMainTargetCamera(float red, float green, float blue)
{
    auto* camera = static_cast<Camera*>(MakeCamera("camera", 0.0f, kWidth, kHeight)->GetCachedPtr());
    const glestest::Target& main = glestest::MainTarget();
    RenderSurfaceBase* colors[1] = {main.color};
    RenderTexture* owners[1] = {nullptr};
    camera->SetTargetBuffers(nullptr, 1, colors, main.depth, owners);
    camera->ResetAspect();
    camera->m_ClearFlags = 2;
    camera->m_BackGroundColor = ColorRGBAf(red, green, blue, 1.0f);
}

std::vector<uint8_t> ToolkitGLESTest::Frame()
{
    KitePanel::UpdateAll();
    CameraListInstance()->RenderOnscreenCameras(0);
    return glestest::ReadBackMainTarget(*m_Device);
}
} // namespace Game
