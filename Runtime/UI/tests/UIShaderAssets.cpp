#include "Runtime/UI/tests/UIShaderAssets.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"

namespace uitest
{
namespace shaderassetsdetail
{
Shader* s_ErrorShader = nullptr;

Object* FindBuiltin(const ClassTypeRecord& type, const char* name)
{
    return &type == Shader::GetStaticTypeRecord() && std::strcmp(name, Shader::kErrorShaderName) == 0 ? s_ErrorShader
                                                                                                      : nullptr;
}
} // namespace shaderassetsdetail

ShaderAssets::ShaderAssets()
{
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    GlobalShaderState::Create();
    shaderassetsdetail::s_ErrorShader = Load("Internal-ErrorShader.shader");
    Shader::SetBuiltinAssetLookup(&shaderassetsdetail::FindBuiltin);
    m_UIDefault = Load("UI-Default.shader");
    m_UIDefaultETC1 = Load("UI-DefaultETC1.shader");
    EXPECT_TRUE(m_UIDefault->IsSupported());
    EXPECT_TRUE(m_UIDefaultETC1->IsSupported());
}

ShaderAssets::~ShaderAssets()
{
    for (auto it = m_Shaders.rbegin(); it != m_Shaders.rend(); ++it)
        Object::DestroyAndFree(*it);
    Shader::DeleteDefaultRuntimeShader();
    Shader::SetBuiltinAssetLookup(nullptr);
    shaderassetsdetail::s_ErrorShader = nullptr;
    GlobalShaderState::Destroy();
    if (GfxDevice* device = GfxDeviceInstance())
        device->ResetCachedState();
}

Shader* ShaderAssets::Load(const char* name)
{
    const std::string path = std::string(TESSALY_UI_SHADER_ASSETS_DIR) + "/" + name;
    Shader* shader = ReadShaderAssetFile(path);
    m_Shaders.push_back(shader);
    return shader;
}
} // namespace uitest
