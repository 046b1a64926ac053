#include "Runtime/Shaders/ShadersModule.h"

#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderService.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"

namespace shadersmoduledetail
{
class ShaderServiceImpl final : public ShaderService
{
public:
    void CreateGlobalShaderState() override { GlobalShaderState::Create(); }
    void DestroyGlobalShaderState() override { GlobalShaderState::Destroy(); }
};

ShaderServiceImpl s_Service;

void RegisterShadersModule()
{
    ShaderKeywordRegistry::Create();
    ShaderTagRegistry::Create();
    Shader::RegisterObjectClass();
    ScriptMapper::RegisterObjectClass();
    SetShaderService(&s_Service);
}

void CleanupShadersModule()
{
    SetShaderService(nullptr);
    // The pool that lent the grab textures is gone by now.
    GrabPass::ForgetFrameTextures();
    GlobalShaderState::Destroy();
    ShaderKeywordRegistry::Destroy();
    ShaderTagRegistry::Destroy();
}
} // namespace shadersmoduledetail

TESSALY_MODULE_REGISTRATION(kShadersModule, "tessaly_shaders", &shadersmoduledetail::RegisterShadersModule,
                            &shadersmoduledetail::CleanupShadersModule, "tessaly_gfxdevice", "tessaly_baseclasses");
