#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterialTransfer.h"
#include "Runtime/Graphics/Procedural/SubstanceLookup.h"
#include "Runtime/Graphics/Procedural/SubstanceSystem.h"
#include "Runtime/Graphics/Texture2D.h"

ClassTypeRecord ProceduralMaterial::s_TypeRecord;

void ProceduralMaterial::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<ProceduralMaterial>(&Material::s_TypeRecord, kClassID, "ProceduralMaterial", "", false));
}

ProceduralMaterial::ProceduralMaterial(MemLabel label, ObjectCreationMode creationMode) : Material(label, creationMode)
{
}

ProceduralMaterial::~ProceduralMaterial() = default;

TESSALY_IMPLEMENT_TRANSFER_SLOTS(ProceduralMaterial)

namespace
{
constexpr const char* kTimeInput = "$time";
} // namespace

ProceduralMaterial* ProceduralMaterial::Create(MemLabel label)
{
    ProceduralMaterial* material =
        static_cast<ProceduralMaterial*>(Object::Produce(GetStaticTypeRecord(), 0, label, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    material->ResetToDefaults();
    material->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return material;
}

bool ProceduralMaterial::IsBakedWhilePlaying() const
{
    return GetPlayModeFlag() && m_Data.loadingBehavior == kProceduralLoadingBakeAndDiscard;
}

void ProceduralMaterial::CleanupBeforeDestroy()
{
    Material::CleanupBeforeDestroy();
    ReleaseLinkedData();
    SubstanceSystem* system = SubstanceSystemInstance();
    if (system != nullptr && m_Data.HasFlag(kSubstanceFlagAnimated))
        system->RemoveAnimatedMaterial(GetInstanceID());
}

void ProceduralMaterial::AwakeAfterLoad(AwakeMode awakeMode)
{
    Material::AwakeAfterLoad(awakeMode);
    // Made with the first procedural material, so that games without any start no worker.
    CreateSubstanceSystem();
    m_Data.materialInstanceID = GetInstanceID();
    if ((awakeMode & kProceduralAwakeWithoutReferences) == 0)
        ResolveReferences();
    m_Data.flags |= kSubstanceFlagRegenerateAll;
    FixAlphaSourceUids();
    SubstanceSystem* system = SubstanceSystemInstance();
    const int32_t loading = m_Data.loadingBehavior;
    const bool queuedAtLoad = loading != kProceduralLoadingNothing && loading != kProceduralLoadingGenerateAfterLink &&
                              loading != kProceduralLoadingBakeAndDiscard &&
                              loading != kProceduralLoadingCachedOnRequest;
    if (system != nullptr && queuedAtLoad && !m_Data.IsBroken())
    {
        m_PendingGenerations = 1;
        system->QueueSubstance(*this, false);
    }
    if (system != nullptr && m_Data.HasFlag(kSubstanceFlagAnimated))
        system->AddAnimatedMaterial(*this);
}

void ProceduralMaterial::TakeArchiveData()
{
    SubstanceArchive* package = PPtr<SubstanceArchive>(m_SubstancePackage).Dereference();
    m_Data.SetArchiveData(package != nullptr ? package->GetArchiveData() : nullptr);
}

void ProceduralMaterial::ResolveReferences()
{
    if (m_Textures.empty())
    {
        m_Data.flags |= kSubstanceFlagBroken;
        return;
    }
    SubstanceArchive* package = PPtr<SubstanceArchive>(m_SubstancePackage).Dereference();
    if (package != nullptr)
    {
        m_Data.SetArchiveData(package->GetArchiveData());
    }
    else
    {
        m_SubstancePackage = 0;
        m_Data.SetArchiveData(nullptr);
        if (m_Data.loadingBehavior != kProceduralLoadingBakeAndDiscard)
        {
            m_Data.flags |= kSubstanceFlagBroken;
            return;
        }
    }
    size_t rank = 0;
    for (SubstanceInput& input : m_Data.inputs)
    {
        if (input.internalType != 5)
            continue;
        if (PPtr<Texture2D>(input.value.texture.instanceID).Dereference() == nullptr)
            input.value.texture.instanceID = 0;
        if (rank >= m_Data.imageInputs.size())
            m_Data.imageInputs.emplace_back();
        m_Data.imageInputs[rank].textureInstanceID = input.value.texture.instanceID;
        ++rank;
    }
    m_Data.outputs.resize(m_Textures.size());
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = m_Textures[i].Dereference();
        if (texture == nullptr)
        {
            m_Textures[i] = PPtr<ProceduralTexture>();
            m_Data.outputs[i] = ProceduralOutputDesc();
            m_Data.flags |= kSubstanceFlagBroken;
            return;
        }
        ProceduralOutputDesc output = texture->GetOutputDesc();
        output.usage = texture->GetUsageMode();
        output.present = texture->HasContent() && texture->GetWidth() > 0;
        m_Data.outputs[i] = output;
        if (texture->GetMaterial() == nullptr)
            texture->SetMaterial(this);
    }
}

void ProceduralMaterial::FixAlphaSourceUids()
{
    for (ProceduralOutputDesc& output : m_Data.outputs)
    {
        if (output.alphaSource == 0 || output.alphaSourceUID.package != 0)
            continue;
        for (const ProceduralOutputDesc& lender : m_Data.outputs)
        {
            if (lender.outputType == output.alphaSource)
            {
                output.alphaSourceUID.package = lender.outputUID.package;
                break;
            }
        }
    }
}

ProceduralMaterial* ProceduralMaterial::Clone(ProceduralMaterial& source)
{
    ProceduralMaterial* clone = Create(kMemBaseObject);
    if (clone == nullptr)
        return nullptr;
    clone->m_SubstancePackage = source.m_SubstancePackage;
    clone->m_Data.prototypeName = source.m_Data.prototypeName;
    clone->m_Width = source.m_Width;
    clone->m_Height = source.m_Height;
    clone->m_GenerateMipmaps = source.m_GenerateMipmaps;
    clone->m_AnimationUpdateRate = source.m_AnimationUpdateRate;
    clone->m_Textures = source.m_Textures;
    clone->m_Data.inputs = source.m_Data.inputs;
    clone->m_Data.SetArchiveData(source.m_Data.archiveData);
    clone->m_Data.loadingBehavior = source.m_Data.loadingBehavior;
    clone->m_Data.hash = source.m_Data.hash;
    clone->m_Data.flags = (source.m_Data.flags & ~uint32_t(kSubstanceFlagConstantSizeAndSeed)) |
                          kSubstanceFlagLinkedDataInPackage | kSubstanceFlagCloneSharesTextures;
    if (!source.m_Data.HasFlag(kSubstanceFlagFrozen))
        clone->ResolveReferences();
    return clone;
}

void ProceduralMaterial::RequestRebuild()
{
    if (m_Data.HasFlag(kSubstanceFlagCloneSharesTextures))
    {
        MakeTexturesUnique(true);
        return;
    }
    if (IsBakedWhilePlaying())
        return;
    ++m_PendingGenerations;
    if (SubstanceSystem* system = SubstanceSystemInstance())
        system->QueueSubstance(*this, false);
}

void ProceduralMaterial::MakeTexturesUnique(bool rename)
{
    m_Data.flags &= ~uint32_t(kSubstanceFlagCloneSharesTextures);
    if (IsBakedWhilePlaying())
        return;
    for (PPtr<ProceduralTexture>& entry : m_Textures)
    {
        ProceduralTexture* source = entry.Dereference();
        ProceduralTexture* copy = source != nullptr ? ProceduralTexture::CloneFor(*source, *this) : nullptr;
        if (copy == nullptr)
            continue;
        if (rename)
            copy->SetName((std::string(copy->GetName()) + " (Clone)").c_str());
        entry = PPtr<ProceduralTexture>(copy);
    }
    for (SubstanceInput& input : m_Data.inputs)
        input.flags |= kSubstanceInputPushNext;
    m_Data.flags |= kSubstanceFlagRegenerateAll;
    ResolveReferences();
    if (m_Data.GeneratesOnRequestOnly())
        m_Data.flags |= kSubstanceFlagGenerationRequested;
    SubstanceSystem* system = SubstanceSystemInstance();
    if (system != nullptr && !system->QueueForLinking(*this))
        ++m_PendingGenerations;
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (m_AnimationUpdateRate <= 0)
        return;
    if (time < m_LastAnimationTime || time > m_LastAnimationTime + static_cast<float>(m_AnimationUpdateRate) / 1000.0f)
    {
        m_LastAnimationTime = time;
        const float value[4] = {time, 0.0f, 0.0f, 0.0f};
        SetInputValue(kTimeInput, value);
        RequestRebuild();
    }
}

bool ProceduralMaterial::CheckInputsSettable(const char*) const
{
    if (!IsBakedWhilePlaying())
        return true;
    char message[256];
    std::snprintf(message, sizeof(message),
                  "ProceduralMaterial %s is in 'BakeAndDiscard' mode and its inputs cannot be set.", GetName());
    ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
    return false;
}

bool ProceduralMaterial::CheckNotFrozen(const char* caller) const
{
    if (!m_Data.HasFlag(kSubstanceFlagFrozen))
        return true;
    char message[256];
    std::snprintf(message, sizeof(message),
                  "ProceduralMaterial %s has been frozen with FreezeAndReleaseSourceData() and %s() cannot be used "
                  "anymore.",
                  GetName(), caller);
    ErrorStringObject(message, GetInstanceID());
    return false;
}

SubstanceInput* ProceduralMaterial::FindInput(const char* name)
{
    for (SubstanceInput& input : m_Data.inputs)
    {
        if (std::strcmp(input.name.c_str(), name) == 0)
            return &input;
    }
    for (SubstanceInput& input : m_Data.inputs)
    {
        if (std::strcmp(input.label.c_str(), name) == 0)
            return &input;
    }
    return nullptr;
}

void ProceduralMaterial::SetInputValue(const char* name, const float (&value)[4])
{
    if (!CheckInputsSettable(name))
        return;
    SubstanceInput* input = FindInput(name);
    if (input != nullptr && !m_Data.IsBroken())
        ApplyInputValue(*input, InputValue{{value[0], value[1], value[2], value[3]}, 0});
}

void ProceduralMaterial::ApplyInputValue(SubstanceInput& input, const InputValue& value)
{
    float scalar[4] = {value.scalar[0], value.scalar[1], value.scalar[2], value.scalar[3]};
    const int components = SubstanceComponentCount(input.internalType);
    const bool integer = IsSubstanceIntegerType(input.internalType);
    if (input.type == kSubstanceInputEnumeration && !input.enumValues.empty())
    {
        const int32_t chosen = static_cast<int32_t>(scalar[0]);
        const bool known = std::any_of(input.enumValues.begin(), input.enumValues.end(),
                                       [chosen](const SubstanceEnumItem& item) { return item.value == chosen; });
        if (!known)
            scalar[0] = static_cast<float>(input.enumValues[0].value);
    }
    else
    {
        for (int i = 0; i < components; ++i)
        {
            if (integer)
            {
                float snapped = std::trunc(scalar[i] + 0.5f);
                if ((input.flags & kSubstanceInputClamp) != 0)
                    snapped = std::clamp(snapped, std::trunc(input.minimum), std::trunc(input.maximum));
                scalar[i] = snapped;
            }
            else if ((input.flags & kSubstanceInputClamp) != 0)
            {
                if (scalar[i] < input.minimum)
                    scalar[i] = input.minimum;
                else if (scalar[i] > input.maximum)
                    scalar[i] = input.maximum;
            }
        }
    }
    bool changed = false;
    if (input.type == kSubstanceInputTexture)
    {
        input.value.texture.instanceID = value.textureInstanceID;
        changed = true;
    }
    else if (components > 0 && std::memcmp(input.value.scalar, scalar, sizeof(float) * components) != 0)
    {
        std::memcpy(input.value.scalar, scalar, sizeof(float) * components);
        changed = true;
    }
    if (changed)
    {
        input.flags |= kSubstanceInputChangedBySetter;
        if (m_Data.UsesOutputCache())
        {
            m_Data.flags |= kSubstanceFlagCacheDisabled | kSubstanceFlagRegenerateAll;
            for (SubstanceInput& each : m_Data.inputs)
                each.flags |= kSubstanceInputPushNext;
        }
    }
    if (m_Data.HasFlag(kSubstanceFlagConstantSizeAndSeed) && IsSubstanceSizeOrSeedInput(input))
    {
        m_Data.flags &= ~uint32_t(kSubstanceFlagConstantSizeAndSeed);
        ReleaseLinkedData();
        TakeArchiveData();
    }
}

void ProceduralMaterial::ReleaseLinkedData()
{
    if (m_Data.linkedData != nullptr)
    {
        SubstanceSystem* system = SubstanceSystemInstance();
        if (system != nullptr && m_Data.linkedData->handle != nullptr)
            system->RemoveHandleUser(m_Data.linkedData->handle, GetInstanceID());
    }
    m_Data.SetLinkedData(nullptr);
    m_Data.SetArchiveData(nullptr);
    for (SubstanceInput& input : m_Data.inputs)
        input.flags |= kSubstanceInputPushNext;
    m_Data.flags |= kSubstanceFlagRegenerateAll;
}

void ProceduralMaterial::FreezeAndReleaseSourceData()
{
    if (!CheckNotFrozen("FreezeAndReleaseSourceData"))
        return;
    SubstanceSystem* system = SubstanceSystemInstance();
    if (system != nullptr)
    {
        // A job still away would bring its linked data back with it.
        system->WaitForCompletion(nullptr);
        if (m_Data.HasFlag(kSubstanceFlagAnimated))
            system->RemoveAnimatedMaterial(GetInstanceID());
    }
    ReleaseLinkedData();
    for (ProceduralImageInput& input : m_Data.imageInputs)
        std::vector<uint8_t>().swap(input.pixels);
    m_Data.flags = (m_Data.flags & ~uint32_t(kSubstanceFlagAnimated)) | kSubstanceFlagFrozen;
}

void ProceduralMaterial::ApplyJob(const ProceduralMaterialData& job)
{
    std::vector<SubstanceInput> kept = m_Data.inputs;
    m_Data.CopyFrom(job);
    for (size_t i = 0; i < kept.size() && i < m_Data.inputs.size(); ++i)
        m_Data.inputs[i].value = kept[i].value;
    for (ProceduralOutputDesc& output : m_Data.outputs)
    {
        ProceduralTexture* texture = FindLoadedObject<ProceduralTexture>(output.textureInstanceID);
        if (texture == nullptr)
            continue;
        ProceduralOutputDesc& own = texture->GetOutputDesc();
        const ProceduralUploadState uploadState = own.uploadState;
        const uint32_t textureFlags = own.textureFlags;
        own = output;
        own.uploadState = uploadState;
        own.textureFlags = textureFlags;
        const bool present = texture->HasContent() && texture->GetWidth() > 0;
        own.present = present;
        output.present = present;
    }
}
