#include "Runtime/Shaders/Glintwork/IntShader.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/FindShaderForBuild.h"
#include "Runtime/Shaders/Serialized/SerializedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/UsePassName.h"

namespace intshaderdetail
{
ShaderPropertySheet* NewSheet(MemLabel label)
{
    void* memory = TESSALY_MALLOC(kMemShader, sizeof(ShaderPropertySheet));
    return new (memory) ShaderPropertySheet(label);
}

void AddDefaultProperty(ShaderPropertySheet& sheet, const SerializedProperty& property)
{
    FastPropertyName name;
    name.AssignFromName(property.m_Name.c_str());
    const bool gamma = (property.m_Flags & SerializedProperty::kFlagGamma) != 0;
    switch (property.m_Type)
    {
    case kSerializedPropertyColor:
        sheet.SetVectorValue(name.index, property.m_DefValue, kShaderPropertySetGamma);
        break;
    case kSerializedPropertyVector:
        sheet.SetVectorValue(name.index, property.m_DefValue, gamma ? kShaderPropertySetGamma : kShaderPropertySetNone);
        break;
    case kSerializedPropertyFloat:
    case kSerializedPropertyRange:
        sheet.SetFloatValue(name.index, property.m_DefValue[0],
                            gamma ? kShaderPropertySetGamma : kShaderPropertySetNone);
        break;
    case kSerializedPropertyTexture:
    {
        const ShaderTextureDeclaration declaration{property.m_DefTexture.m_TexDim,
                                                   property.m_DefTexture.m_DefaultName.c_str()};
        sheet.AddTextureProperty(name.index, &declaration);
        break;
    }
    default:
        break;
    }
}

struct TagIds
{
    int32_t disableBatching;
    int32_t lodFading;
};

const TagIds& AnalysisTagIds()
{
    static const TagIds ids{ShaderTagRegistry::GetOrRegister("DisableBatching"),
                            ShaderTagRegistry::GetOrRegister("LodFading")};
    return ids;
}
} // namespace intshaderdetail

namespace Glintwork
{
IntShader::IntShader() = default;

IntShader::~IntShader()
{
    if (m_DefaultProperties != nullptr)
        m_DefaultProperties->DropReference(kMemShader);
    RemoveUnsupportedSubShaders();
    DeleteRemoved();
    for (SubShader* subShader : m_SubShaders)
    {
        subShader->~SubShader();
        FreeWithLabel(subShader, kMemShader);
    }
}

void IntShader::DeleteRemoved()
{
    for (SubShader* subShader : m_RemovedSubShaders)
    {
        subShader->~SubShader();
        FreeWithLabel(subShader, kMemShader);
    }
    m_RemovedSubShaders.clear();
}

SubShader* IntShader::BuildSubShader(const SerializedSubShader& parsed, dynamic_array<PPtr<Shader>>& dependencies,
                                     bool baked, Shader* owner)
{
    SubShader* subShader = new (TESSALY_MALLOC(kMemShader, sizeof(SubShader))) SubShader();
    const auto discard = [subShader]
    {
        subShader->~SubShader();
        FreeWithLabel(subShader, kMemShader);
        return nullptr;
    };
    for (const SerializedPass& pass : parsed.m_Passes)
    {
        if (pass.m_Type == kSerializedPassNormal)
        {
            if (ShaderPass* built = ShaderPass::CreateNormal(pass, owner))
                subShader->AddPass(built);
        }
        else if (pass.m_Type == kSerializedPassGrab)
            subShader->AddPass(ShaderPass::CreateGrab(pass));
        else if (pass.m_Type == kSerializedPassUse)
        {
            dynamic_array<ShaderPass*> used(kMemTempAlloc);
            UsePassName name;
            if (UsePassName::Split(pass.m_UseName, name))
            {
                const Shader* source = FindShaderForBuild(name.shaderName.c_str(), dependencies, baked);
                const IntShader* runtime = source != nullptr ? source->GetRuntimeShader() : nullptr;
                if (runtime != nullptr && runtime->GetSubShaderCount() > 0)
                    runtime->GetSubShader(0).CollectPassesByName(name.passName.c_str(), used);
            }
            if (used.empty())
                return discard();
            for (ShaderPass* usedPass : used)
                subShader->AddPass(usedPass);
        }
    }
    subShader->m_Tags = parsed.m_Tags.tags;
    subShader->m_LOD = parsed.m_LOD;
    return subShader;
}

IntShader* IntShader::BuildFromParsedForm(const SerializedShader& parsed, dynamic_array<PPtr<Shader>>& dependencies,
                                          bool baked, Shader* owner)
{
    if (!baked)
        dependencies.clear();
    IntShader* shader = new (TESSALY_MALLOC(kMemShader, sizeof(IntShader))) IntShader();
    if (parsed.m_FallbackName != parsed.m_Name)
        shader->m_FallbackName = parsed.m_FallbackName;
    shader->m_Name = parsed.m_Name;
    shader->m_CustomEditorName = parsed.m_CustomEditorName;
    for (const SerializedShaderDependency& dependency : parsed.m_Dependencies)
        shader->m_Dependencies.push_back({dependency.from, dependency.to});

    shader->m_DefaultProperties = intshaderdetail::NewSheet(kMemShader);
    for (const SerializedProperty& property : parsed.m_PropInfo.m_Props)
        intshaderdetail::AddDefaultProperty(*shader->m_DefaultProperties, property);

    for (const SerializedSubShader& subShader : parsed.m_SubShaders)
        if (SubShader* built = shader->BuildSubShader(subShader, dependencies, baked, owner))
            shader->m_SubShaders.push_back(built);

    const char* name = parsed.m_Name.c_str();
    if (!shader->m_FallbackName.empty())
    {
        const Shader* fallback = FindShaderForBuild(shader->m_FallbackName.c_str(), dependencies, baked);
        const IntShader* runtime = fallback != nullptr ? fallback->GetRuntimeShader() : nullptr;
        if (fallback == nullptr)
            PrintToConsole("Shader '%s': fallback shader '%s' not found\n", name, shader->m_FallbackName.c_str());
        else if (runtime == nullptr)
            PrintToConsole("Shader '%s': failed to set fallback shader '%s'\n", name, shader->m_FallbackName.c_str());
        else
            for (const SubShader* source : runtime->m_SubShaders)
            {
                SubShader* copy = new (TESSALY_MALLOC(kMemShader, sizeof(SubShader))) SubShader();
                copy->CopyFrom(*source);
                shader->m_SubShaders.push_back(copy);
            }
    }
    for (const auto& [from, to] : shader->m_Dependencies)
        if (FindShaderForBuild(to.c_str(), dependencies, baked) == nullptr)
            PrintToConsole("Shader '%s': dependency '%s' shader '%s' not found\n", name, from.c_str(), to.c_str());

    shader->RemoveUnsupportedSubShaders();
    shader->DeleteRemoved();
    for (SubShader* subShader : shader->m_SubShaders)
        for (int32_t i = 0; i < subShader->GetPassCount(); ++i)
            subShader->GetPass(i)->CollectStateProperties(shader->m_DefaultProperties, shader->m_StatePropertyIds);

    if (shader->m_SubShaders.empty())
    {
        if (!parsed.m_DisableNoSubshadersMessage)
        {
            PrintToConsole("ERROR: Shader ");
            PrintToConsole("Shader is not supported on this GPU (none of subshaders/fallbacks are suitable)\n");
        }
        shader->~IntShader();
        FreeWithLabel(shader, kMemShader);
        return nullptr;
    }
    return shader;
}

void IntShader::RemoveUnsupportedSubShaders()
{
    const char* name = m_Name.c_str();
    for (size_t i = m_SubShaders.size(); i-- > 0;)
    {
        if (m_SubShaders[i]->Judge(name))
            continue;
        m_RemovedSubShaders.push_back(m_SubShaders[i]);
        m_SubShaders.erase(m_SubShaders.begin() + i);
    }
}

void IntShader::Analyse(const Shader* owner)
{
    const char* shaderName = owner != nullptr ? owner->GetName() : "Unknown";
    const int32_t instanceID = owner != nullptr ? owner->GetInstanceID() : 0;
    m_AnyClassicPath = false;
    for (SubShader* subShader : m_SubShaders)
    {
        subShader->Analyse(shaderName, instanceID);
        m_AnyClassicPath |= subShader->m_ClassicPath;
    }
    const int32_t maximumLOD = m_MaximumLOD != -1 ? m_MaximumLOD : Shader::GetGlobalMaximumLOD();
    const auto qualifies = [&](const SubShader& subShader)
    { return subShader.GetPassCount() > 0 && subShader.m_LOD <= maximumLOD; };

    m_ActiveSubShader = 0;
    for (size_t i = 0; i < m_SubShaders.size(); ++i)
        if (qualifies(*m_SubShaders[i]))
        {
            m_ActiveSubShader = int32_t(i);
            break;
        }
    for (int32_t path = 0; path < kRenderPathCount; ++path)
    {
        m_PathSubShader[path] = -1;
        for (size_t i = 0; i < m_SubShaders.size(); ++i)
            if (qualifies(*m_SubShaders[i]) && (m_SubShaders[i]->m_PathMask & (1u << path)) != 0)
            {
                m_PathSubShader[path] = int32_t(i);
                break;
            }
    }
    // A later path never takes a sub-shader after one an earlier path already serves from.
    for (int32_t path = kRenderPathForward; path < kRenderPathCount; ++path)
        for (int32_t earlier = 0; earlier < path; ++earlier)
            if (m_PathSubShader[earlier] != -1 && m_PathSubShader[earlier] < m_PathSubShader[path])
            {
                m_PathSubShader[path] = -1;
                break;
            }

    const intshaderdetail::TagIds& tags = intshaderdetail::AnalysisTagIds();
    m_Queue = kDefaultQueue;
    m_IgnoreProjector = false;
    m_DisableBatching = 0;
    if (m_SubShaders.empty())
        return;
    const SubShader& active = *m_SubShaders[size_t(m_ActiveSubShader)];
    const int32_t queueTag = active.GetTag(kShaderTagQueue);
    if (queueTag != -1 && !ParseQueueName(ShaderTagRegistry::GetName(queueTag), m_Queue))
        ErrorStringObject(
            FormatToString("Shader %s uses undefined Queue: '%s'", shaderName, ShaderTagRegistry::GetName(queueTag))
                .c_str(),
            instanceID);
    m_IgnoreProjector = active.GetTag(kShaderTagIgnoreProjector) == kShaderTagTrue;
    const int32_t batching = active.GetTag(tags.disableBatching);
    m_DisableBatching = batching == kShaderTagTrue ? 1 : batching == tags.lodFading ? 2 : 0;
}

int32_t IntShader::FindSubShaderWithTag(int32_t tag, int32_t value) const
{
    for (size_t i = 0; i < m_SubShaders.size(); ++i)
        if (m_SubShaders[i]->GetTag(tag) == value)
            return int32_t(i);
    return -1;
}

int32_t IntShader::GetTag(int32_t tag, bool activeOnly) const
{
    if (activeOnly)
        return m_SubShaders.empty() ? -1 : m_SubShaders[size_t(m_ActiveSubShader)]->GetTag(tag);
    for (const SubShader* subShader : m_SubShaders)
        if (const int32_t value = subShader->GetTag(tag); value != -1)
            return value;
    return -1;
}

int32_t IntShader::GetSubShaderQueue(int32_t index) const
{
    const int32_t own = m_SubShaders[size_t(index)]->m_Queue;
    return own != -1 ? own : m_Queue;
}

ShaderPropertySheet* IntShader::CreatePropertySheet(MemLabel label) const
{
    void* memory = TESSALY_MALLOC(kMemShader, sizeof(ShaderPropertySheet));
    return new (memory) ShaderPropertySheet(label, *m_DefaultProperties);
}
} // namespace Glintwork
