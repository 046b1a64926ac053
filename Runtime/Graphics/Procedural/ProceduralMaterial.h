#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterialData.h"
#include "Runtime/Graphics/Procedural/ProceduralTexture.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"
#include "Runtime/Shaders/Material.h"

// A material whose textures the procedural-texture kit computes from a graph of its package and its
// inputs. Main thread.
class ProceduralMaterial : public Material
{
    TESSALY_DECLARE_OBJECT_CLASS(ProceduralMaterial)

public:
    static constexpr int32_t kClassID = 185;
    static constexpr int32_t kDefaultSize = 9;
    static constexpr int32_t kDefaultAnimationUpdateRate = 42;

    using TextureList =
        std::vector<PPtr<ProceduralTexture>, LabelledStlAllocator<PPtr<ProceduralTexture>, kMemSubstance>>;

    ProceduralMaterial(MemLabel label, ObjectCreationMode creationMode);
    ~ProceduralMaterial() override;

    // Defined in ProceduralMaterialTransfer.h.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;

    // Registered, reset and awoken with mode 4.
    static ProceduralMaterial* Create(MemLabel label);
    static ProceduralMaterial* Clone(ProceduralMaterial& source);

    void RequestRebuild();
    void SetInputValue(const char* name, const float (&value)[4]);
    struct InputValue
    {
        float scalar[4];
        int32_t textureInstanceID;
    };
    void ApplyInputValue(SubstanceInput& input, const InputValue& value);
    SubstanceInput* FindInput(const char* name);
    void UpdateAnimation(float time);
    void ApplyJob(const ProceduralMaterialData& job);
    // False, with the error reported, for a frozen material.
    bool CheckNotFrozen(const char* caller) const;
    // False, with a warning, while inputs cannot be set.
    bool CheckInputsSettable(const char* name) const;
    void ReleaseLinkedData();
    // Keeps the textures as last computed and lets go of what computes them: the linked data with its
    // kit handle, the package's data and the input images. The material is never computed again.
    void FreezeAndReleaseSourceData();
    void ResolveReferences();
    void MakeTexturesUnique(bool rename);
    void FixAlphaSourceUids();
    void AddPendingGenerations(int32_t delta) { m_PendingGenerations += delta; }

    ProceduralMaterialData& GetData() { return m_Data; }
    const ProceduralMaterialData& GetData() const { return m_Data; }
    TextureList& GetTextures() { return m_Textures; }
    const TextureList& GetTextures() const { return m_Textures; }
    int32_t GetPackageInstanceID() const { return m_SubstancePackage; }
    void SetPackageInstanceID(int32_t instanceID) { m_SubstancePackage = instanceID; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    bool GetGenerateMipmaps() const { return m_GenerateMipmaps; }
    int32_t GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int32_t milliseconds) { m_AnimationUpdateRate = milliseconds; }
    int32_t GetPendingGenerations() const { return m_PendingGenerations; }

private:
    bool IsBakedWhilePlaying() const;
    void TakeArchiveData();

    int32_t m_PendingGenerations = 0;
    int32_t m_SubstancePackage = 0;
    int32_t m_Width = kDefaultSize;
    int32_t m_Height = kDefaultSize;
    bool m_GenerateMipmaps = true;
    TextureList m_Textures;
    ProceduralMaterialData m_Data;
    int32_t m_AnimationUpdateRate = kDefaultAnimationUpdateRate;
    float m_LastAnimationTime = 0.0f;
};
