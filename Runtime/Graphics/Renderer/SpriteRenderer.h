#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Sprite.h"

// The renderer that draws one sprite on its game object, tinted and optionally mirrored. It binds the
// sprite's textures in its own property block, turns the external-alpha keyword of its materials on or
// off, and hands the render loops nodes that draw through the device's dynamic buffer, consecutive ones
// as batches transformed by geometry jobs. It is one of its sprite's users, so a destroyed sprite is
// forgotten. Main thread only, except the node extraction's job form.
class SpriteRenderer : public Renderer, private UserListListener
{
    TESSALY_DECLARE_OBJECT_CLASS(SpriteRenderer)

public:
    static constexpr int32_t kClassID = 212;

    SpriteRenderer(MemLabel label, ObjectCreationMode creationMode);

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // One material slot holding the graphics settings' default sprite material.
    void SecondaryReset() override;
    // After the renderer fields: "m_Sprite", "m_Color", align, "m_FlipX", "m_FlipY", align.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // The world box is the local box's eight corners through the world matrix.
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    // The per-renderer path: no node with more than one material (warned each time) or without a sprite.
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override;

    // Nothing for the sprite already set; otherwise marks the renderer dirty and refreshes the property
    // block, the keywords and the cached sprite.
    void SetSprite(int32_t spriteInstanceID);
    int32_t GetSpriteID() const { return m_Sprite.GetInstanceID(); }
    // Resolves the sprite again and follows it when it changed.
    void UpdateCachedSprite();
    // Binds the sprite's textures in the property block and sets the materials' external-alpha keyword;
    // nothing while the sprite does not resolve.
    void UpdateMaterialProperties();
    Sprite* GetCachedSprite() const { return m_CachedSprite; }
    // The cached sprite's geometry with one more reference for the caller, or null when there is no sprite
    // or it has no vertices or no indices.
    SharedSpriteRenderData* GetSpriteRenderData() const;
    // The sprite's bounds with the flips; a zero box without a sprite.
    AABB ComputeLocalAABB() const;

    // Read when nodes are prepared; changing the flips needs BoundsChanged.
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_FlipX = false;
    bool m_FlipY = false;

private:
    static void StaticInitialize();
    static void StaticCleanup();
    void OnResourceDestroyed(UserListEvent event) override;

    PPtr<Sprite> m_Sprite;
    Sprite* m_CachedSprite = nullptr;
    UserListNode m_SpriteNode{this, this};
};
