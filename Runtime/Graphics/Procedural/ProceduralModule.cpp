#include "Runtime/Core/Modules/ModuleRegistration.h"

#include <cstring>

#include "Runtime/Archive/Procedural/ProceduralMaterialService.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/ProceduralTexture.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"
#include "Runtime/Graphics/Procedural/SubstanceSystem.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
// The output cache's view of the Substance system: its allocator, its computation results and the
// texture size rule.
class SubstanceMaterialService : public ProceduralMaterialService
{
public:
    void* AllocateOutputPixels(size_t size) override { return SubstanceOnMalloc(size, 16); }
    void FreeOutputPixels(void* pixels) override { SubstanceFree(pixels); }
    void ReplaceOutputImages(ProceduralOutputImageMap&& images) override
    {
        std::map<int32_t, SubstanceTextureResult> results;
        for (auto& [texture, image] : images)
        {
            SubstanceTextureResult& result = results[texture];
            result.pixels = image.pixels;
            std::memcpy(&result.width, &image.description, sizeof(image.description));
        }
        if (SubstanceSystem* system = SubstanceSystemInstance())
        {
            system->ReplaceComputationResults(std::move(results));
            return;
        }
        for (auto& [texture, result] : results)
            SubstanceFree(result.pixels);
    }
    uint64_t ComputeTextureSize(int width, int height, int textureFormat, int mipmapCount) const override
    {
        const int64_t size = ComputeMipChainSize(width, height, static_cast<TextureFormat>(textureFormat), mipmapCount);
        return size > 0 ? static_cast<uint64_t>(size) : 0;
    }
};

SubstanceMaterialService s_MaterialService;

// The Substance system as the player loop, loading and the texture reloads reach it; it may not exist.
class SubstanceSystemProvider : public SubstanceSystemService
{
public:
    void Update(bool suppressAnimation) override
    {
        if (SubstanceSystem* system = SubstanceSystemInstance())
            system->Update(suppressAnimation);
    }
    bool IsBusy() override
    {
        const SubstanceSystem* system = SubstanceSystemInstance();
        return system != nullptr && system->IsBusy();
    }
    void WaitForCompletion() override
    {
        if (SubstanceSystem* system = SubstanceSystemInstance())
            system->WaitForCompletion(nullptr);
    }
    void ReloadProceduralMaterials(bool unload, bool reload) override { ::ReloadProceduralMaterials(unload, reload); }
    bool IsProceduralTexture(const Texture& texture) override
    {
        return texture.IsDerivedFrom(*ProceduralTexture::GetStaticTypeRecord());
    }
};

SubstanceSystemProvider s_SystemService;

// A renderer's instance of a procedural material is a procedural material too.
Material* CloneProceduralMaterial(Material& source)
{
    if (!source.IsDerivedFrom(*ProceduralMaterial::GetStaticTypeRecord()))
        return nullptr;
    return ProceduralMaterial::Clone(static_cast<ProceduralMaterial&>(source));
}

static_assert(sizeof(ProceduralImageDescription) == sizeof(SubstanceTextureResult) - sizeof(void*));

void RegisterGraphicsProceduralModule()
{
    SubstanceArchive::RegisterObjectClass();
    ProceduralTexture::RegisterObjectClass();
    ProceduralMaterial::RegisterObjectClass();
    SetProceduralMaterialService(&s_MaterialService);
    SetMaterialInstanceCloneFunction(&CloneProceduralMaterial);
    SetSubstanceSystemService(&s_SystemService);
}

void CleanupGraphicsProceduralModule()
{
    SetSubstanceSystemService(nullptr);
    SetMaterialInstanceCloneFunction(nullptr);
    DestroySubstanceSystem();
    SetProceduralMaterialService(nullptr);
}
} // namespace

// Registers the procedural texture classes: packages, procedural textures and procedural materials.
TESSALY_MODULE_REGISTRATION(tessaly_graphics_procedural, &RegisterGraphicsProceduralModule,
                            &CleanupGraphicsProceduralModule);
