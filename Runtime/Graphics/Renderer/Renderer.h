#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/LabelledString.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/RendererUpdateList.h"

class Material;
class ShaderPropertySheet;
enum MaterialInstanceFlags : uint32_t;

// One material slot: the material's instance id, stored as a reference to a Material.
struct MaterialSlotReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<Material>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, instanceID);
    }
};

// The abstract component that puts a game object into the rendered world. Concrete renderers pass
// their type code; culling and the render loops read them through BaseRenderer and their renderer-scene
// entry. Joining the scene waits for the next culling pass (ProcessPendingSceneUpdates); leaving it is
// immediate. Main thread only; the property sheet is copied before a change while others hold it.
class Renderer : public Tessaly::Component, public BaseRenderer
{
    TESSALY_DECLARE_OBJECT_CLASS(Renderer)

public:
    static constexpr int32_t kClassID = 25;

    enum RendererType : uint32_t
    {
        kMeshRendererType = 1,
        kSpriteRendererType = 3,
        kParticleSystemRendererType = 7,
    };

    Renderer(MemLabel label, ObjectCreationMode creationMode, RendererType rendererType);
    ~Renderer() override;

    // Object slots.
    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;
    void SecondaryReset() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Component slots.
    void SupportedMessagesChanged(int32_t mask) override;
    void OnDeactivate(DeactivateOperation deactivateOperation) override;
    bool HasEnabledProperty() const override { return true; }
    bool GetEnabled() const override { return m_Enabled != 0; }
    void SetEnabled(bool enabled) override;

    // BaseRenderer slots.
    void BecameVisible() override { NotifyBecameVisible(); }
    void BecameInvisible() override { NotifyBecameInvisible(); }
    int GetLayer() const override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    int32_t GetMaterialID(int index) const override { return m_Materials[index].instanceID; }
    int GetSubsetIndex(int materialIndex) const override;
    void UpdateTransformInfo() override;
    void SetSceneHandle(int32_t handle) override { m_SceneHandle = handle; }

    // Renderer slots.
    virtual void NotifyBecameVisible();
    virtual void NotifyBecameInvisible();
    // Concrete renderers recompute the local bounds here.
    virtual void UpdateLocalAABB() {}
    virtual void UpdateSceneMembership();
    virtual void AddToScene();
    virtual void RemoveFromScene();

    // Scene membership.
    void SetRenderable(bool renderable);
    bool GetRenderable() const { return m_Renderable != 0; }
    int32_t GetSceneHandle() const { return m_SceneHandle; }
    bool IsVisible() const { return IsVisibleInScene(); }
    // Queues the renderer (active) or takes it off the queue.
    void SetPendingSceneUpdate(bool active);
    // Called by culling before it reads the scene: queued renderers join or leave it.
    static void ProcessPendingSceneUpdates(bool includeDeferred);
    Transform* GetEffectiveTransform() const;
    void BoundsChanged();

    // Materials.
    void SetMaterialCount(int count);
    void SetMaterialID(int32_t instanceID, int index);
    // This renderer's own copy of the slot's material (of the standard material past the last slot),
    // made on first use and kept in the slot; the list grows to hold the slot.
    Material* GetInstantiatedMaterial(int index, MaterialInstanceFlags flags);
    void ClearStaticBatchInfo();

    // The per-renderer property block: writable means owned by this renderer alone.
    ShaderPropertySheet* GetWritablePropertySheet();
    void ReleasePropertySheet();
    const ShaderPropertySheet* GetPropertySheet() const { return m_RendererData.customProperties; }

    // Sorting.
    int32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int32_t id);
    LabelledString GetSortingLayerName() const;
    void SetSortingLayerName(const char* name);
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);
    int16_t GetSortingLayerValue() const { return m_SortingLayerValue; }
    uint32_t GetSortingKey() const { return m_RendererData.sortingKey; }
    // Orders by layer value, then by order, both signed, as one unsigned number.
    static uint32_t ComputeSortingKey(int16_t layerValue, int16_t order);

    // The hidden transform drawn with statically batched renderers whose root is gone; null outside
    // start-up and clean-up.
    static Transform* GetIdentityTransform();

    PPtr<Transform> m_StaticBatchRoot;

protected:
    // Refreshes the scene entry from the renderer; only while in the scene.
    void RefreshSceneEntry();
    // Stores the concrete renderer's switch without queueing a scene update, for use while one runs.
    void StoreRenderable(bool renderable) { m_Renderable = renderable ? 1 : 0; }

private:
    static void StaticInitialize();
    static void CreateIdentityTransform();
    static void StaticCleanup();
    static void OnTransformChanged(Object* receiver, int32_t messageID, MessageData* data);
    static void OnLayersChanged(Object* receiver, int32_t messageID, MessageData* data);
    static void OnDestroyingRemainingObjects();

    bool IsActiveInHierarchy() const;

    int32_t m_SceneHandle = -1;
    dynamic_array<MaterialSlotReference> m_Materials;
    RendererListNode m_PendingNode;
    uint8_t m_Enabled = 1;
    uint8_t m_Renderable = 1;
    int32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayerValue = 0;
};
