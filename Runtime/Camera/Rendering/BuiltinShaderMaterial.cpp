#include "Runtime/Camera/Rendering/BuiltinShaderMaterial.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace builtinshadermaterialdetail
{
// Hidden and neither saved nor unloaded with the scene.
constexpr uint32_t kHiddenMaterialHideFlags = 61;

int32_t ActivePassCount(const Shader& shader)
{
    const Glintwork::IntShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr)
        return 0;
    const int32_t active = runtime->GetActiveSubShaderIndex();
    return active >= 0 && active < runtime->GetSubShaderCount() ? runtime->GetSubShader(active).GetPassCount() : 0;
}
} // namespace builtinshadermaterialdetail

void GetBuiltinShaderMaterial(PPtr<Shader> reference, Material*& slot, int32_t passesNeeded)
{
    Shader* shader = reference;
    if (shader == nullptr)
        return;
    if (builtinshadermaterialdetail::ActivePassCount(*shader) < passesNeeded)
    {
        ErrorStringObject(
            FormatToString("This custom render path shader needs to have at least %i passes.", int(passesNeeded))
                .c_str(),
            shader->GetInstanceID());
        return;
    }
    if (slot == nullptr)
        slot = Material::CreateFromShader(*shader, builtinshadermaterialdetail::kHiddenMaterialHideFlags);
    else if (slot->GetShaderInstanceID() != shader->GetInstanceID())
        slot->SetShader(shader);
}

Material* GetGraphicsSettingsMaterial(int32_t kind, Material*& slot, int32_t passesNeeded, bool needsMode)
{
    const GraphicsSettings* graphics = GetGraphicsSettings();
    if (graphics == nullptr)
        return nullptr;
    const BuiltinShaderSettings& setting = graphics->GetBuiltinShaderSettings(kind);
    Shader* shader = PPtr<Shader>(setting.m_Shader.instanceID).Dereference();
    if (shader == nullptr || (needsMode && setting.m_Mode == 0))
        return nullptr;
    GetBuiltinShaderMaterial(PPtr<Shader>(shader->GetInstanceID()), slot, passesNeeded);
    // A shader with too few passes leaves the slot as it was.
    return slot != nullptr && slot->GetShaderInstanceID() == shader->GetInstanceID() ? slot : nullptr;
}
