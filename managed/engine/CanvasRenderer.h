#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/Color.h"
#include "managed/engine/Color32.h"
#include "managed/engine/IRaycastLocationFilter.h"
#include "managed/engine/Rect.h"
#include "managed/engine/UIVertex.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine
{
// TessalyEngine.CanvasGroup: alpha and raycast settings shared by the canvas renderers below it.
class CanvasGroup : public Behaviour, public IRaycastLocationFilter
{
    PRAVIX_OBJECT(CanvasGroup, Behaviour)
public:
    CanvasGroup() = default;

    float GetAlpha();
    void SetAlpha(float alpha);
    bool GetInteractable();
    bool GetBlocksRaycasts();
    bool GetIgnoreParentGroups();
    // The raycast filter: the blocks-raycasts flag, wherever the point and whichever the camera.
    bool IsRaycastLocationValid(Vector2 screenPoint, Object* eventCamera) override;
};

// TessalyEngine.CanvasRenderer: what one user-interface element gives its canvas to draw. The material,
// texture and mesh arguments take the engine objects of those classes (null for none).
class CanvasRenderer : public Component
{
    PRAVIX_OBJECT(CanvasRenderer, Component)
public:
    CanvasRenderer() = default;

    void SetColor(Color color);
    Color GetColor();
    void EnableRectClipping(Rect rect);
    void DisableRectClipping();
    void SetHasPopInstruction(bool value);
    int32_t GetMaterialCount();
    void SetMaterialCount(int32_t count);
    // An index outside the slots is logged and changes nothing.
    void SetMaterial(Object* material, int32_t index);
    // At least one slot: the material goes to slot 0, the texture with it.
    void SetMaterial(Object* material, Object* texture);
    void SetPopMaterialCount(int32_t count);
    void SetPopMaterial(Object* material, int32_t index);
    void SetTexture(Object* texture);
    void SetAlphaTexture(Object* texture);
    void SetMesh(Object* mesh);
    void Clear();
    bool GetCull();
    void SetCull(bool cull);
    // -1 while in no canvas batch.
    int32_t GetAbsoluteDepth();
    bool GetHasMoved();

    // The vertices as per-attribute lists with identity indices, and back. Null lists and indices outside
    // the attribute lists raise ArgumentException before any list changes.
    static void SplitUIVertexStreams(pravix::List<UIVertex>* vertices, pravix::List<Vector3>* positions,
                                     pravix::List<Color32>* colors, pravix::List<Vector2>* uv0s,
                                     pravix::List<Vector2>* uv1s, pravix::List<Vector3>* normals,
                                     pravix::List<Vector4>* tangents, pravix::List<int32_t>* indices);
    static void CreateUIVertexStream(pravix::List<UIVertex>* vertices, pravix::List<Vector3>* positions,
                                     pravix::List<Color32>* colors, pravix::List<Vector2>* uv0s,
                                     pravix::List<Vector2>* uv1s, pravix::List<Vector3>* normals,
                                     pravix::List<Vector4>* tangents, pravix::List<int32_t>* indices);
};
} // namespace TessalyEngine
