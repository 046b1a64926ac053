#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"

ClassTypeRecord Material::s_TypeRecord;

void Material::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Material>(&NamedObject::s_TypeRecord, kClassID, "Material", "", false));
}

Material::Material(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

Material::~Material()
{
    if (m_SharedData != nullptr)
        m_SharedData->DropReference(kMemMaterial);
}

Material* Material::CreateNew(AwakeMode awakeMode, MemLabel label)
{
    // Produced without an id, the object is registered under a new one.
    auto* material = static_cast<Material*>(Object::Produce(GetStaticTypeRecord(), 0, label, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    material->ResetToDefaults();
    material->AwakeAfterLoad(awakeMode);
    return material;
}

Material* Material::CreateFromShader(Shader& shader, uint32_t hideFlags)
{
    Material* material = CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = PPtr<Shader>(&shader);
    material->EnsureSharedData();
    material->UnshareSharedData();
    material->m_SharedData->shader = &shader;
    material->BuildProperties();
    return material;
}

Material* Material::CreateFromMaterial(Material& source, uint32_t hideFlags)
{
    Material* material = CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->EnsureSharedData();
    material->UnshareSharedData();
    material->m_SharedData->shader = source.ResolveShader();
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    material->CopySettingsFrom(source);
    return material;
}

Material* Material::GetInstanceForRenderer(Material* material, int32_t rendererInstanceID, uint32_t flags)
{
    Material* source = material != nullptr ? material : ScriptMapper::GetStandardMaterial();
    if (source == nullptr)
        return nullptr;
    if (source->m_OwnerRendererInstanceID == rendererInstanceID)
        return source;
    if ((flags & kMaterialInstanceQuietOutsidePlayMode) == 0 && !GetPlayModeFlag())
        ErrorStringObject("Instantiating material due to calling renderer.material during edit mode. This will leak "
                          "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                          rendererInstanceID);
    source->BuildPropertiesIfNeeded();

    Material* copy =
        GetMaterialInstanceCloneFunction() != nullptr ? GetMaterialInstanceCloneFunction()(*source) : nullptr;
    if (copy == nullptr)
        copy = CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    copy->SetName((std::string(source->GetName()) + kInstanceSuffix).c_str());
    copy->m_Shader = source->m_Shader;
    copy->m_OwnerRendererInstanceID = rendererInstanceID;
    if (copy->m_SharedData != nullptr)
        copy->m_SharedData->DropReference(kMemMaterial);
    copy->m_SharedData = source->m_SharedData != nullptr ? SharedMaterialData::CreateCopy(*source->m_SharedData)
                                                         : SharedMaterialData::Create();
    copy->m_SharedData->ownerInstanceID = copy->GetInstanceID();
    copy->CopySettingsFrom(*source);
    copy->m_SavedProperties = source->m_SavedProperties;
    return copy;
}

void Material::CopySettingsFrom(Material& source)
{
    BuildPropertiesIfNeeded();
    m_ShaderKeywords = source.m_ShaderKeywords;
    m_CustomRenderQueue = source.m_CustomRenderQueue;
    m_LightmapFlags = source.m_LightmapFlags;
    EnsureSharedData();
    UnshareSharedData();
    if (source.m_SharedData == nullptr)
        return;
    m_SharedData->keywords = source.m_SharedData->keywords;
    if (source.m_SharedData != m_SharedData)
        m_SharedData->tagOverrides = source.m_SharedData->tagOverrides;
}

void Material::CopyPropertiesFromMaterial(Material& source)
{
    if (&source != this)
        m_SavedProperties = source.m_SavedProperties;
    EnsureSharedData();
    UnshareSharedData();
    source.BuildPropertiesIfNeeded();
    if (source.m_SharedData != nullptr && source.m_SharedData != m_SharedData)
        m_SharedData->properties.CopyFrom(source.m_SharedData->properties);
    m_SharedData->flags |= SharedMaterialData::kBuilt;
    CopySettingsFrom(source);
    m_SharedData->flags |= SharedMaterialData::kDirty;
}

void Material::CleanupBeforeDestroy()
{
    if (m_SharedData != nullptr)
    {
        // Other holders see the record as not built from now on.
        m_SharedData->flags &= uint8_t(~SharedMaterialData::kBuilt);
        m_SharedData->DropReference(kMemMaterial);
        m_SharedData = nullptr;
    }
    NamedObject::CleanupBeforeDestroy();
}

void Material::AwakeAfterLoad(AwakeMode awakeMode)
{
    NamedObject::AwakeAfterLoad(awakeMode);
    EnsureSharedData();
    UnshareSharedData();
    m_SharedData->keywords = KeywordBitSet::FromString(m_ShaderKeywords);
    m_SharedData->properties.Reset(false);
    m_SharedData->flags &= uint8_t(~SharedMaterialData::kBuilt);
    BuildProperties();
}

void Material::ResetToDefaults()
{
    NamedObject::ResetToDefaults();
    EnsureSharedData();
    UnshareSharedData();
    m_SharedData->properties.Reset(false);
    m_SharedData->flags &= uint8_t(~SharedMaterialData::kBuilt);
    m_SavedProperties.Clear();
    Shader* shader = ResolveShader();
    m_SharedData->shader = shader;
    if (shader == nullptr && Shader::GetErrorShader() == nullptr)
        return;
    ApplyShaderChange();
}

size_t Material::GetExtraMemoryBytes() const
{
    size_t bytes = NamedObject::GetExtraMemoryBytes();
    if (m_SharedData != nullptr && m_SharedData->IsBuilt())
    {
        const ShaderPropertySheet& sheet = m_SharedData->properties;
        bytes += size_t(sheet.PropertyCount()) * (sizeof(int32_t) + sizeof(uint32_t)) + sheet.ValueByteCount() + 152;
    }
    return bytes;
}

void Material::SetShader(Shader* shader)
{
    m_Shader = PPtr<Shader>(shader);
    ApplyShaderChange();
}

Shader* Material::GetShaderOrDefault() const
{
    Shader* shader = ResolveShader();
    return shader != nullptr ? shader : Shader::GetErrorShader();
}

bool Material::ShaderHasRuntime() const
{
    const Shader* shader = ResolveShader();
    return shader != nullptr && shader->GetRuntimeShader() != nullptr;
}

int32_t Material::GetRenderQueue() const
{
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Shader* shader = GetShaderOrDefault();
    const Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->m_Queue : Glintwork::IntShader::kDefaultQueue;
}

int32_t Material::PassCount() const
{
    const Shader* shader = GetShaderOrDefault();
    const Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return 0;
    return runtime->GetSubShader(runtime->GetActiveSubShaderIndex()).GetPassCount();
}

const Glintwork::SubProgram* Material::ApplyPass(int32_t pass, GlobalShaderState& state, int32_t subShader)
{
    Shader* shader = GetShaderOrDefault();
    Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || subShader < 0 || subShader >= runtime->GetSubShaderCount())
        return nullptr;
    Glintwork::SubShader& sub = runtime->GetSubShader(subShader);
    if (pass < 0 || pass >= sub.GetPassCount())
        return nullptr;
    return ApplyWithKeywords(*sub.GetPass(pass), shader, state);
}

const Glintwork::SubProgram* Material::ApplyPass(ShaderPass& pass, Shader* shader, GlobalShaderState& state)
{
    return ApplyWithKeywords(pass, shader, state);
}

const Glintwork::SubProgram* Material::ApplyWithKeywords(ShaderPass& pass, Shader* shader, GlobalShaderState& state)
{
    BuildPropertiesIfNeeded();
    if (m_SharedData == nullptr)
        return nullptr;
    if (m_SharedData->IsDirty())
        UpdateStateHashes();
    return SharedMaterialData::ApplyPass(*m_SharedData, state, shader, pass, nullptr, nullptr);
}

void Material::ApplyShaderChange()
{
    m_CustomRenderQueue = -1;
    SetTagOverride("RenderType", "");
    EnsureSharedData();
    UnshareSharedData();
    m_SharedData->keywords = KeywordBitSet::FromString(m_ShaderKeywords);
    BuildProperties();
}

SharedMaterialData& Material::EnsureSharedData()
{
    if (m_SharedData == nullptr)
        m_SharedData = SharedMaterialData::Create();
    return *m_SharedData;
}

void Material::UnshareSharedData()
{
    if (m_SharedData == nullptr || m_SharedData->IsSoleReference())
        return;
    SharedMaterialData* copy = SharedMaterialData::CreateCopy(*m_SharedData);
    m_SharedData->DropReference(kMemMaterial);
    m_SharedData = copy;
}

SharedMaterialData* Material::RetainSharedData()
{
    if (m_SharedData == nullptr || !m_SharedData->IsBuilt() || m_SharedData->shader == nullptr)
        BuildProperties();
    EnsureSharedData();
    if (m_SharedData->IsDirty())
        UpdateStateHashes();
    m_SharedData->AddReference();
    return m_SharedData;
}

SharedMaterialData* Material::TryRetainSharedData() const
{
    if (m_SharedData == nullptr || !m_SharedData->IsBuilt() || m_SharedData->IsDirty())
        return nullptr;
    m_SharedData->AddReference();
    return m_SharedData;
}

void Material::NotifyPropertyChanged(int32_t name)
{
    Shader* shader = ResolveShader();
    if (shader == nullptr || m_SharedData == nullptr || !m_SharedData->IsBuilt())
        return;
    UnshareSharedData();
    m_SharedData->shader = shader;
    bool feedsHash = false;
    if (const ShaderPass* caster = shader->GetFirstShadowCasterPass())
    {
        const ShaderPass::PropertyIds& used = caster->GetUsedPropertyIds();
        feedsHash = std::binary_search(used.begin(), used.end(), name);
    }
    if (!feedsHash && shader->GetRuntimeShader() != nullptr)
    {
        const dynamic_array<int32_t>& ids = shader->GetRuntimeShader()->GetStatePropertyIds();
        feedsHash = std::find(ids.begin(), ids.end(), name) != ids.end();
    }
    if (feedsHash)
        m_SharedData->flags |= SharedMaterialData::kDirty;
}

void Material::UpdateStateHashes()
{
    if (m_SharedData == nullptr)
        return;
    UnshareSharedData();
    SharedMaterialData& data = *m_SharedData;
    data.flags &= uint8_t(~SharedMaterialData::kDirty);
    data.shadowStateHash = 0;
    data.stateHash = 0;
    Shader* shader = ResolveShader();
    if (shader == nullptr || !data.IsBuilt() || shader->GetRuntimeShader() == nullptr)
        return;
    const GlobalShaderState* global = GlobalShaderStateInstance();
    const ShaderPropertySheet* globalSheet = global != nullptr ? &global->properties : nullptr;
    if (const ShaderPass* caster = shader->GetFirstShadowCasterPass())
        data.shadowStateHash =
            int32_t(ShaderPass::HashProgramInputs(caster->GetState(), data.keywords, &data.properties, globalSheet));
    Glintwork::IntShader& runtime = *shader->GetRuntimeShader();
    data.stateHash = int32_t(ShaderPass::HashStateValues(runtime.GetStatePropertyIds(), &data.properties, globalSheet));
    for (int32_t s = 0; s < runtime.GetSubShaderCount(); ++s)
    {
        Glintwork::SubShader& sub = runtime.GetSubShader(s);
        for (int32_t p = 0; p < sub.GetPassCount(); ++p)
            sub.GetPass(p)->EnsureStateEntry(data.stateHash, &data.properties, globalSheet);
    }
}

void Material::BuildPropertiesIfNeeded()
{
    if (m_SharedData == nullptr || !m_SharedData->IsBuilt() || m_SharedData->shader == nullptr)
        BuildProperties();
}

void Material::BuildProperties()
{
    Shader* shader = GetShaderOrDefault();
    const Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetDefaultProperties() == nullptr)
        return;
    EnsureSharedData();
    UnshareSharedData();
    SharedMaterialData& data = *m_SharedData;
    data.properties.CopyFrom(*runtime->GetDefaultProperties());
    m_SavedProperties.AddMissingFromSheet(data.properties);
    m_SavedProperties.ApplyToSheet(data.properties);
    data.shader = shader;
    data.flags |= SharedMaterialData::kBuilt;
    data.ownerInstanceID = GetInstanceID();
    UpdateStateHashes();
}

void Material::InvalidateProperties()
{
    if (m_SharedData == nullptr)
        return;
    UnshareSharedData();
    m_SharedData->properties.Reset(false);
    m_SharedData->flags &= uint8_t(~SharedMaterialData::kBuilt);
}

void Material::ResetMaterialsUsingShader(const Shader* shader)
{
    // The error shader is looked up only for a material that needs it: at quit the built-in shaders go one
    // by one, and one that no material uses must not ask for another that may be gone already. A dying
    // error shader cannot stand in for itself: its materials are left without a shader instead.
    bool replacementFound = false;
    Shader* replacement = nullptr;
    dynamic_array<Object*> materials(kMemTempAlloc);
    Object::FindObjectsOfType(GetStaticTypeRecord(), materials, false);
    for (Object* object : materials)
    {
        auto* material = static_cast<Material*>(object);
        material->UnshareSharedData();
        if (material->m_SharedData == nullptr || material->m_SharedData->shader != shader)
            continue;
        if (!replacementFound)
        {
            // A shader is destroyed with the object registry locked, so the error shader is not loaded
            // from here (loading takes the registry again from the load queue's side); a material left
            // without a shader draws with the error shader once that is loaded.
            replacement = Shader::GetKnownErrorShader();
            if (replacement == shader)
                replacement = nullptr;
            replacementFound = true;
        }
        material->m_SharedData->shader = replacement;
    }
}

void Material::EnableKeyword(const char* name)
{
    EnsureSharedData();
    UnshareSharedData();
    const int32_t index = ShaderKeywordRegistry::GetOrRegister(name);
    if (index < 0 || m_SharedData->keywords.Test(index))
        return;
    m_SharedData->keywords.Set(index);
    UpdateKeywordString();
}

void Material::DisableKeyword(const char* name)
{
    EnsureSharedData();
    UnshareSharedData();
    const int32_t index = ShaderKeywordRegistry::GetOrRegister(name);
    if (!m_SharedData->keywords.Test(index))
        return;
    m_SharedData->keywords.Reset(index);
    UpdateKeywordString();
}

std::vector<EngineString> Material::GetShaderKeywords() const
{
    return m_SharedData != nullptr ? m_SharedData->keywords.ToSortedNames() : std::vector<EngineString>();
}

void Material::UpdateKeywordString()
{
    m_ShaderKeywords = m_SharedData->keywords.ToString();
    m_SharedData->flags |= SharedMaterialData::kDirty;
}

void Material::SetTagOverride(const char* tag, const char* value)
{
    const int32_t tagID = ShaderTagRegistry::GetOrRegister(tag);
    const int32_t valueID = value[0] == '\0' ? -1 : ShaderTagRegistry::GetOrRegister(value);
    if (tagID < 0)
        return;
    EnsureSharedData();
    UnshareSharedData();
    m_SharedData->SetTagOverride(tagID, valueID);
}
