#include "Runtime/GI/GIMetaPass.h"

#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GI/GIMaterialQueries.h"
#include "Runtime/GI/GIObjectLookup.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshDraws.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"

namespace
{
struct MetaPassNames
{
    int32_t vertexControl = FastPropertyName::IdFromName("tessaly_MetaVertexControl");
    int32_t fragmentControl = FastPropertyName::IdFromName("tessaly_MetaFragmentControl");
    int32_t oneOverOutputBoost = FastPropertyName::IdFromName("tessaly_OneOverOutputBoost");
    int32_t maxOutputValue = FastPropertyName::IdFromName("tessaly_MaxOutputValue");
    int32_t useLinearSpace = FastPropertyName::IdFromName("tessaly_UseLinearSpace");
};

struct BuiltinLightmapNames
{
    BuiltinLightmapNames()
    {
        lightmapST.AssignFromName("tessaly_LightmapST");
        dynamicLightmapST.AssignFromName("tessaly_DynamicLightmapST");
    }
    FastPropertyName lightmapST, dynamicLightmapST;
};
// Assigned during static initialisation: the property registry replays the assignments once it exists.
BuiltinLightmapNames s_BuiltinNames;

const MetaPassNames& MetaPropertyNames()
{
    static const MetaPassNames names;
    return names;
}

ShaderPass* MetaPassOf(const Material& material, Shader*& shader)
{
    shader = material.GetShaderOrDefault();
    const int32_t index = FindMetaPassIndex(material);
    if (index < 0)
        return nullptr;
    Glintwork::IntShader* runtime = shader->GetRuntimeShader();
    return runtime->GetSubShader(runtime->GetActiveSubShaderIndex()).GetPass(index);
}

// An emission pass draws only the materials whose emission the flags ask for.
bool EmissionWanted(uint32_t flags, const Material& material)
{
    return ((flags & kGIMetaPassRealtimeEmission) != 0 && IsRealtimeEmissive(material)) ||
           ((flags & kGIMetaPassBakedEmission) != 0 && IsBakedEmissive(material));
}

void SetGlobalControls(ShaderPropertySheet& global, uint32_t flags, GIMetaPassKind kind)
{
    const MetaPassNames& names = MetaPropertyNames();
    const bool bakedLayout = (flags & kGIMetaPassBakedLayout) != 0;
    const float vertex[4] = {bakedLayout ? 1.0f : 0.0f, bakedLayout ? 0.0f : 1.0f, 0.0f, 0.0f};
    global.SetVectorValue(names.vertexControl, vertex);
    const bool albedo = (flags & kGIMetaPassWantAlbedo) != 0 || kind == kGIMetaPassAlbedo;
    const bool emission = (flags & (kGIMetaPassRealtimeEmission | kGIMetaPassBakedEmission)) != 0;
    const float fragment[4] = {albedo ? 1.0f : 0.0f, emission ? 1.0f : 0.0f, 0.0f, 0.0f};
    global.SetVectorValue(names.fragmentControl, fragment);
    const GISettings* settings = GetGISettings();
    global.SetFloatValue(names.oneOverOutputBoost, 1.0f / (settings != nullptr ? settings->m_AlbedoBoost : 1.0f));
    global.SetFloatValue(names.maxOutputValue, 0.97f);
    global.SetFloatValue(names.useLinearSpace, ActiveColorSpaceSetting() == 1 ? 1.0f : 0.0f);
}
} // namespace

void SetGILightmapST(GfxDevice& device, const float (&st)[4])
{
    BuiltinShaderParamValues& builtins = static_cast<GfxDeviceBase&>(device).GetBuiltinParamValues();
    const Vector4f value(st[0], st[1], st[2], st[3]);
    for (const FastPropertyName* name : {&s_BuiltinNames.lightmapST, &s_BuiltinNames.dynamicLightmapST})
    {
        if (name->IsBuiltin())
            builtins.vectors[name->BuiltinIndex()] = value;
    }
}

std::vector<GIMetaPassRenderer> MetaPassRenderersOf(const Hash128& guid)
{
    std::vector<GIMetaPassRenderer> records;
    const LightmapSettings* settings = LightmapSettingsInstance();
    if (settings == nullptr)
        return records;
    const EnlightenSceneMapping& mapping = settings->GetSceneMapping();
    const int system = mapping.FindSystemIndex(guid);
    const EnlightenRendererInformation* first = system >= 0 ? mapping.GetSystemFirstRenderer(system) : nullptr;
    const uint32_t count = first != nullptr ? mapping.GetSystemRendererCount(system) : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const EnlightenRendererInformation& information = first[i];
        const Vector4f st = GetRendererDynamicLightmapST(FindRendererForGI(information.instanceID), information);
        records.push_back({information.instanceID, {st.x, st.y, st.z, st.w}, {1.0f, 1.0f, 0.0f, 0.0f}});
    }
    return records;
}

int32_t FindMetaPassIndex(const Material& material)
{
    Shader* shader = material.GetShaderOrDefault();
    Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return -1;
    Glintwork::SubShader& sub = runtime->GetSubShader(runtime->GetActiveSubShaderIndex());
    for (int32_t pass = 0; pass < sub.GetPassCount(); ++pass)
    {
        if (sub.GetPass(pass)->GetState().lightMode == kLightModeMeta)
            return pass;
    }
    return -1;
}

void DrawMetaPass(uint32_t flags, std::span<const GIMetaPassRenderer> renderers, GIMetaPassKind kind)
{
    GlobalShaderState* state = GlobalShaderStateInstance();
    if (state == nullptr)
        return;
    SetGlobalControls(state->properties, flags, kind);
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return;
    Material* standard = ScriptMapper::GetStandardMaterial();
    Shader* standardShader = nullptr;
    ShaderPass* standardPass = standard != nullptr ? MetaPassOf(*standard, standardShader) : nullptr;

    for (const GIMetaPassRenderer& record : renderers)
    {
        MeshRenderer* renderer = FindRendererForGI(record.m_InstanceID);
        Mesh* mesh = renderer != nullptr ? renderer->GetCachedMesh() : nullptr;
        if (mesh == nullptr || renderer->GetMaterialCount() == 0)
            continue;
        // Both lightmap vectors are built-in parameters: the draws read them from the device.
        SetGILightmapST(*device, record.m_LightmapST);
        for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
        {
            Material* material = PPtr<Material>(renderer->GetMaterialID(slot)).Dereference();
            Shader* shader = nullptr;
            ShaderPass* pass = material != nullptr ? MetaPassOf(*material, shader) : nullptr;
            Material* drawn = material;
            if (pass == nullptr)
            {
                drawn = standard;
                pass = standardPass;
                shader = standardShader;
            }
            if (pass == nullptr)
            {
                const char* object = renderer->GetGameObjectPtr() != nullptr ? renderer->GetName() : "N/A";
                PrintToConsole("GI: material '%s' does not have Meta pass, and could not find default material. "
                               "Object '%s' will not be affecting GI.\n",
                               material != nullptr ? material->GetName() : "N/A", object);
                continue;
            }
            // The slot's own material says whether its emission counts, also when the default draws it.
            if (kind == kGIMetaPassEmission && !EmissionWanted(flags, material != nullptr ? *material : *drawn))
                continue;
            const Glintwork::SubProgram* vertex = drawn->ApplyPass(*pass, shader, *state);
            if (vertex == nullptr)
                continue;
            if (const ShaderPropertySheet* block = renderer->GetPropertySheet())
                device->ApplyShaderPropertiesCopy(*block);
            DrawMesh(*device, vertex->GetChannelMask(), *mesh, renderer->GetSubsetIndex(slot),
                     renderer->GetCachedAdditionalMesh());
        }
    }
}
