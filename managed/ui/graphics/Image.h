#pragma once
#include <cstdint>

#include "managed/engine/IRaycastLocationFilter.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Sprite.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"
#include "managed/ui/graphics/MaskableUiGraphic.h"
#include "managed/ui/layout/LayoutRoles.h"

namespace TessalyEngine::UI
{
enum class ImageDrawMode : int32_t
{
    // The sprite stretched over the rectangle.
    Simple = 0,
    // Nine slices: the borders keep their size, the centre stretches.
    Sliced = 1,
    // The centre repeated at the sprite's own size.
    Tiled = 2,
    // Only the part of the sprite the fill amount shows.
    Filled = 3,
};

enum class ImageFillMethod : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};

// The graphic that draws a sprite, simple, sliced, tiled or partly filled. Its transparent pixels can turn
// pointer hits away, and it reports its sprite's size to the automatic layout. Main thread: the scratch
// corners are shared by every image.
class Image : public MaskableUiGraphic,
              public LayoutSizeProvider,
              public IRaycastLocationFilter,
              public ISerializationCallbackReceiver
{
    PRAVIX_OBJECT(Image, MaskableUiGraphic)
public:
    static constexpr int32_t kMaxTiledVertices = 65000;

    Image();

    Sprite* GetSprite() { return m_Sprite; }
    void SetSprite(Sprite* sprite);
    // The sprite drawn: the override when one is set.
    Sprite* GetOverrideSprite() { return GetActiveSprite(); }
    void SetOverrideSprite(Sprite* sprite);
    Sprite* GetActiveSprite();
    ImageDrawMode GetDrawMode() const { return m_DrawMode; }
    void SetDrawMode(ImageDrawMode mode);
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve);
    bool GetFillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fill);
    ImageFillMethod GetFillMethod() const { return m_FillMethod; }
    // A new method starts again from its first origin.
    void SetFillMethod(ImageFillMethod method);
    float GetFillAmount() const { return m_FillAmount; }
    // Kept within [0, 1].
    void SetFillAmount(float amount);
    bool GetFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    int32_t GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int32_t origin);
    float GetAlphaHitTestMinimumThreshold() const { return m_AlphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { m_AlphaHitThreshold = threshold; }
    [[deprecated("eventAlphaThreshold has been deprecated. Use alphaHitTestMinimumThreshold instead "
                 "(TessalyUpgradable) -> alphaHitTestMinimumThreshold")]] float
    GetEventAlphaThreshold() const
    {
        return 1.0f - m_AlphaHitThreshold;
    }
    [[deprecated("eventAlphaThreshold has been deprecated. Use alphaHitTestMinimumThreshold instead "
                 "(TessalyUpgradable) -> alphaHitTestMinimumThreshold")]] void
    SetEventAlphaThreshold(float value)
    {
        m_AlphaHitThreshold = 1.0f - value;
    }

    static Material* GetEtc1DefaultMaterial();
    Material* GetMaterial() override;
    void SetMaterial(Material* material) override { UiGraphicBase::SetMaterial(material); }
    Texture* GetMainTexture() override;
    bool HasBorder();
    // Sprite pixels per canvas unit: the sprite's density over the canvas's reference density.
    float GetPixelsPerUnit();
    void SetNativeSize() override;
    void UpdateMaterial() override;
    void OnPopulateMesh(VertexHelper* helper) override;
    using UiGraphicBase::OnPopulateMesh;

    void OnBeforeSerialize() override {}
    // Brings an origin the fill method has no use for back to 0 and the amount into [0, 1].
    void OnAfterDeserialize() override;

    void CalculateHorizontal() override {}
    void CalculateVertical() override {}
    float GetMinWidth() override { return 0.0f; }
    float GetPreferredWidth() override;
    float GetFlexibleWidth() override { return -1.0f; }
    float GetMinHeight() override { return 0.0f; }
    float GetPreferredHeight() override;
    float GetFlexibleHeight() override { return -1.0f; }
    int32_t GetLayoutPriority() override { return 0; }

    // Whether the sprite is opaque enough under the point; an unreadable texture logs and accepts.
    bool IsRaycastLocationValid(Vector2 screenPoint, TessalyEngine::Object* eventCamera) override;

    // The drawn area (left, bottom, right, top) inside the pixel-adjusted rectangle, less the sprite's
    // packing margins.
    Vector4 GetDrawingDimensions(bool preserveAspect);
    // Borders wider than the rectangle shrink in proportion until they meet.
    static Vector4 GetAdjustedBorders(Vector4 border, Rect rect);
    static void AddQuad(VertexHelper* helper, Vector2 minCorner, Vector2 maxCorner, Color32 color, Vector2 uvMin,
                        Vector2 uvMax);
    static void AddQuadFromArrays(VertexHelper* helper, const Vector3 (&positions)[4], Color32 color,
                                  const Vector3 (&uvs)[4]);
    // Cuts the quad to the fill's share of a quarter turn about the corner; false when nothing is left.
    static bool RadialCut(Vector3 (&positions)[4], Vector3 (&uvs)[4], float fill, bool invert, int32_t corner);
    static void RadialCutCorner(Vector3 (&corners)[4], float cosine, float sine, bool invert, int32_t corner);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    Vector2 MapCoordinate(Vector2 local, Rect rect);
    void GenerateSimple(VertexHelper* helper, bool preserveAspect);
    void GenerateSliced(VertexHelper* helper);
    void GenerateTiled(VertexHelper* helper);
    void GenerateFilled(VertexHelper* helper, bool preserveAspect);
    void LogTooManyTiles();

    SERIALIZED_FIELD_WAS(m_Sprite, "m_Frame", pravix::kFieldPrivate, pravix::Ref<Sprite>);
    PRAVIX_FIELD(m_OverrideSprite, pravix::kFieldPrivate, pravix::Ref<Sprite>);
    SERIALIZED_FIELD(m_DrawMode, pravix::kFieldPrivate, ImageDrawMode) = ImageDrawMode::Simple;
    SERIALIZED_FIELD(m_PreserveAspect, pravix::kFieldPrivate, bool) = false;
    SERIALIZED_FIELD(m_FillCenter, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_FillMethod, pravix::kFieldPrivate, ImageFillMethod) = ImageFillMethod::Radial360;
    SERIALIZED_FIELD(m_FillAmount, pravix::kFieldPrivate, float) = 1.0f;
    SERIALIZED_FIELD(m_FillClockwise, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_FillOrigin, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_AlphaHitThreshold, pravix::kFieldPrivate, float) = 0.0f;

    static inline pravix::Ref<Material> s_Etc1DefaultMaterial;
    static inline Vector2 s_GridPositions[4];
    static inline Vector2 s_GridUvs[4];
    static inline Vector3 s_QuadPositions[4];
    static inline Vector3 s_QuadUvs[4];
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ImageDrawMode)
PRAVIX_ENUM(TessalyEngine::UI::ImageFillMethod)
