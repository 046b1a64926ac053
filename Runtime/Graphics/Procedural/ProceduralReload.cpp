#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/SubstanceSystem.h"

// After the device textures were unloaded or re-uploaded: computed and baked outputs are dropped with
// unload and regenerated (or re-uploaded from their baked data) with reload.
void ReloadProceduralMaterials(bool unload, bool reload)
{
    SubstanceSystem* system = SubstanceSystemInstance();
    if (system == nullptr)
        return;
    dynamic_array<Object*> found(kMemTempAlloc);
    Object::FindObjectsOfType(ProceduralMaterial::GetStaticTypeRecord(), found, false);
    if (found.empty())
        return;
    system->WaitForCompletion(nullptr);
    for (Object* object : found)
    {
        ProceduralMaterial& material = *static_cast<ProceduralMaterial*>(object);
        bool qualifies = true;
        if (unload)
        {
            for (const PPtr<ProceduralTexture>& entry : material.GetTextures())
            {
                ProceduralTexture* texture = entry.Dereference();
                if (texture == nullptr)
                    continue;
                const ProceduralUploadState state = texture->GetOutputDesc().uploadState;
                if (state == kProceduralUploadBaked || state == kProceduralUploadGenerated)
                {
                    texture->SetHasContent(false);
                    texture->UnloadFromGfxDevice(false);
                }
                else
                {
                    qualifies = false;
                }
            }
        }
        ProceduralMaterialData& data = material.GetData();
        data.flags |= kSubstanceFlagDeviceReloaded;
        if (!reload || !qualifies)
            continue;
        if (data.loadingBehavior == kProceduralLoadingBakeAndDiscard)
        {
            for (const PPtr<ProceduralTexture>& entry : material.GetTextures())
            {
                if (ProceduralTexture* texture = entry.Dereference())
                    texture->ReloadToGfxDevice();
            }
            continue;
        }
        for (SubstanceInput& input : data.inputs)
            input.flags |= kSubstanceInputPushNext;
        data.flags |= kSubstanceFlagRegenerateAll | kSubstanceFlagDeviceReloaded;
        material.RequestRebuild();
    }
    system->WaitForCompletion(nullptr);
}
