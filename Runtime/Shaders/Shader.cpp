#include "Runtime/Shaders/Shader.h"

#include <atomic>
#include <cctype>
#include <climits>
#include <new>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderPendingUpdates.h"
#include "Runtime/Shaders/ShaderTransfer.h"

namespace shaderdetail
{
Shader::BuiltinAssetLookup s_BuiltinAssetLookup = nullptr;
// A shader may be freed on the batch-delete thread while the main thread looks either one up.
std::atomic<Shader*> s_ErrorShader{nullptr};
std::atomic<Shader*> s_ClearShader{nullptr};

void DeleteIntShader(Glintwork::IntShader* shader)
{
    shader->~IntShader();
    FreeWithLabel(shader, kMemShader);
}

Shader* FindBuiltinShader(const char* name)
{
    if (s_BuiltinAssetLookup == nullptr)
        return nullptr;
    Object* found = s_BuiltinAssetLookup(*Shader::GetStaticTypeRecord(), name);
    return found != nullptr ? static_cast<Shader*>(found) : nullptr;
}
} // namespace shaderdetail

ClassTypeRecord Shader::s_TypeRecord;
Glintwork::IntShader* Shader::s_DefaultRuntimeShader = nullptr;
int32_t Shader::s_GlobalMaximumLOD = INT_MAX;
bool Shader::s_GlobalMaximumLODSet = false;

void Shader::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Shader>(&NamedObject::s_TypeRecord, kClassID, "Shader", "", false));
}

Shader::Shader(MemLabel label, ObjectCreationMode creationMode)
    : NamedObject(label, creationMode), m_ParsedForm(std::make_unique<SerializedShader>())
{
    if (!s_GlobalMaximumLODSet)
    {
        s_GlobalMaximumLOD = INT_MAX;
        s_GlobalMaximumLODSet = true;
    }
    m_RuntimeShader = s_DefaultRuntimeShader;
    if (creationMode != kCreateObjectFromNonMainThread)
        PostParse();
}

Shader::~Shader()
{
    Shader* self = this;
    shaderdetail::s_ErrorShader.compare_exchange_strong(self, nullptr);
    self = this;
    shaderdetail::s_ClearShader.compare_exchange_strong(self, nullptr);
}

void Shader::DeleteOwnRuntimeShader()
{
    if (m_RuntimeShader != nullptr && m_RuntimeShader != s_DefaultRuntimeShader)
        shaderdetail::DeleteIntShader(m_RuntimeShader);
    m_RuntimeShader = nullptr;
}

void Shader::CleanupBeforeDestroy()
{
    // The error shader's runtime shader stays the default one until shut-down.
    if (m_RuntimeShader != s_DefaultRuntimeShader)
        DeleteOwnRuntimeShader();
    m_ShadowCasterPass = nullptr;
    m_ParsedForm.reset();
    Material::ResetMaterialsUsingShader(this);
    NamedObject::CleanupBeforeDestroy();
}

void Shader::AwakeAfterLoad(AwakeMode awakeMode)
{
    NamedObject::AwakeAfterLoad(awakeMode);
    if (m_NeedsParse || m_RuntimeShader == nullptr)
    {
        Parse();
        PostParse();
    }
}

void Shader::PostLoadPrepare()
{
    if (m_RuntimeShader == s_DefaultRuntimeShader)
    {
        m_RuntimeShader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCasterPassIndex = 0;
        m_NeedsParse = true;
    }
}

void Shader::ParseIfNeeded()
{
    if (!m_NeedsParse)
        return;
    Parse();
    PostParse();
}

void Shader::Parse()
{
    m_NeedsParse = false;
    DeleteOwnRuntimeShader();
    if (m_ParsedForm != nullptr)
    {
        if (!m_ParsedForm->m_Name.empty())
            SetName(m_ParsedForm->m_Name.c_str());
        m_RuntimeShader =
            Glintwork::IntShader::BuildFromParsedForm(*m_ParsedForm, m_Dependencies, m_ShaderIsBaked, this);
    }
    ReleaseParsedForm();
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    if (m_RuntimeShader == nullptr)
    {
        PrintToConsole("WARNING: Shader ");
        PrintToConsole("Unsupported: '%s' - Setting to default shader.\n", GetName());
        m_RuntimeShader = s_DefaultRuntimeShader;
    }
}

void Shader::PostParse()
{
    if (m_RuntimeShader != nullptr)
        m_RuntimeShader->Analyse(this);
    FindShadowCasterPass();
}

void Shader::FindShadowCasterPass()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    if (m_RuntimeShader == nullptr)
        return;
    for (int32_t i = 0; i < m_RuntimeShader->GetSubShaderCount(); ++i)
    {
        const Glintwork::SubShader& subShader = m_RuntimeShader->GetSubShader(i);
        const int32_t pass = subShader.FindShadowCasterPass();
        if (pass >= 0)
        {
            m_ShadowCasterPass = subShader.GetPass(pass);
            m_ShadowCasterPassIndex = uint32_t(pass);
            return;
        }
    }
}

void Shader::ResetToDefaultRuntimeShader()
{
    DeleteOwnRuntimeShader();
    m_RuntimeShader = s_DefaultRuntimeShader;
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
}

int32_t Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->GetActiveSubShaderIndex() : 0;
}

ShaderPass* Shader::GetShadowCasterPass(int32_t subShaderIndex, uint32_t& passIndex) const
{
    passIndex = 0;
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 || subShaderIndex >= m_RuntimeShader->GetSubShaderCount())
        return nullptr;
    const Glintwork::SubShader& subShader = m_RuntimeShader->GetSubShader(subShaderIndex);
    if (!subShader.m_CastsShadows)
        return nullptr;
    if (subShader.m_ShadowCasterPass >= 0)
    {
        passIndex = uint32_t(subShader.m_ShadowCasterPass);
        return subShader.GetPass(subShader.m_ShadowCasterPass);
    }
    passIndex = m_ShadowCasterPassIndex;
    return m_ShadowCasterPass;
}

void Shader::DeleteDefaultRuntimeShader()
{
    if (s_DefaultRuntimeShader != nullptr)
        shaderdetail::DeleteIntShader(s_DefaultRuntimeShader);
    s_DefaultRuntimeShader = nullptr;
    Glintwork::PassState::SetErrorShaderPass(nullptr);
    if (Shader* error = shaderdetail::s_ErrorShader.load())
    {
        error->m_RuntimeShader = nullptr;
        error->m_ShadowCasterPass = nullptr;
    }
    shaderdetail::s_ErrorShader = nullptr;
    shaderdetail::s_ClearShader = nullptr;
    s_GlobalMaximumLODSet = false;
}

void Shader::SetBuiltinAssetLookup(BuiltinAssetLookup lookup)
{
    shaderdetail::s_BuiltinAssetLookup = lookup;
}

Shader* Shader::GetKnownErrorShader()
{
    return shaderdetail::s_ErrorShader;
}

Shader* Shader::GetErrorShader()
{
    if (Shader* known = shaderdetail::s_ErrorShader.load())
        return known;
    Shader* shader = shaderdetail::FindBuiltinShader(kErrorShaderName);
    if (shader == nullptr)
        return nullptr;
    shaderdetail::s_ErrorShader = shader;
    shader->ParseIfNeeded();
    Glintwork::IntShader* runtime = shader->m_RuntimeShader;
    // Shared from now on: the error shader no longer owns it, shut-down deletes it. A default made by an
    // earlier error shader stays, since shaders may hold it.
    if (runtime != nullptr && s_DefaultRuntimeShader == nullptr)
    {
        s_DefaultRuntimeShader = runtime;
        const Glintwork::SubShader& first = runtime->GetSubShader(0);
        Glintwork::PassState::SetErrorShaderPass(first.GetPassCount() > 0 ? &first.GetPass(0)->GetState() : nullptr);
    }
    return shader;
}

Shader* Shader::GetClearShader()
{
    Shader* clear = shaderdetail::s_ClearShader.load();
    if (clear == nullptr)
    {
        clear = shaderdetail::FindBuiltinShader(kClearShaderName);
        shaderdetail::s_ClearShader = clear;
    }
    return clear;
}

void Shader::ProcessPendingUpdates()
{
    dynamic_array<int32_t> resets(kMemShader);
    dynamic_array<int32_t> rechecks(kMemShader);
    ShaderPendingUpdates::Instance().Take(resets, rechecks);
    if (resets.empty() && rechecks.empty())
        return;
    for (int32_t id : rechecks)
    {
        Shader* shader = PPtr<Shader>(id).Dereference();
        if (shader == nullptr || shader->m_RuntimeShader == nullptr || !shader->IsSupported())
            continue;
        Glintwork::IntShader& runtime = *shader->m_RuntimeShader;
        runtime.RemoveUnsupportedSubShaders();
        if (runtime.GetSubShaderCount() == 0)
        {
            resets.push_back(id);
            continue;
        }
        // What was removed moved the sub-shaders behind it: the active and per-path indices are found
        // again, and so is the shadow-caster pass.
        shader->PostParse();
    }
    for (int32_t id : resets)
    {
        Shader* shader = PPtr<Shader>(id).Dereference();
        if (shader == nullptr || !shader->IsSupported())
            continue;
        shader->ResetToDefaultRuntimeShader();
    }
    Material::ResetMaterialsUsingShader(nullptr);
}

void Shader::ReleaseParsedForm()
{
    m_ParsedForm.reset();
    m_ProgramBlob.release();
}

void Shader::ScheduleReset(const Shader* shader)
{
    ShaderPendingUpdates::Instance().ScheduleReset(shader != nullptr ? shader->GetInstanceID() : 0);
}

void Shader::ScheduleRecheck(const Shader* shader)
{
    ShaderPendingUpdates::Instance().ScheduleRecheck(shader != nullptr ? shader->GetInstanceID() : 0);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Shader)
