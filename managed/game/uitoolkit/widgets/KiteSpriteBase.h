#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Color.h"
#include "managed/engine/Color32.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"
#include "managed/game/core/GameGenericList.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// The base of the widgets that draw one rectangular image: how the image covers the drawing rectangle
// (stretched, nine-sliced, tiled, partly filled, or a mode per slice), mirroring, a vertical gradient,
// and a minimum size that keeps the borders whole. A derived widget hands Fill the image's outer and
// inner (border-inset) rectangles in texture coordinates. The corner scratch arrays are shared, so fills
// never run re-entrantly. Main thread only.
class KiteSpriteBase : public KiteWidget
{
    PRAVIX_OBJECT(KiteSpriteBase, KiteWidget)
public:
    enum class DrawType : int32_t
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
        PerRegion = 4,
    };
    enum class FillDirection : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };
    enum class Flip : int32_t
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Both = 3,
    };
    enum class RegionMode : int32_t
    {
        Hidden = 0,
        Stretched = 1,
        Tiled = 2,
    };

    using VertexList = GameGenericList<TessalyEngine::Vector3>;
    using TexCoordList = GameGenericList<TessalyEngine::Vector2>;
    using ColorList = GameGenericList<TessalyEngine::Color32>;
    using Corners = pravix::Array<TessalyEngine::Vector2>;

    KiteSpriteBase() = default;

    virtual DrawType GetType() { return type; }
    virtual void SetType(DrawType value);
    virtual bool IsPremultipliedAlpha() { return false; }
    // Image pixels to widget units, for borders and tiles.
    virtual float GetPixelSize() { return 1.0f; }
    int32_t GetMinWidth() override;
    int32_t GetMinHeight() override;

    Flip GetFlip() const { return flip; }
    void SetFlip(Flip value);
    FillDirection GetFillDirection() const { return fillDirection; }
    void SetFillDirection(FillDirection value);
    float GetFillAmount() const { return fillAmount; }
    // Kept within [0, 1].
    void SetFillAmount(float value);
    bool GetInvert() const { return invert; }
    void SetInvert(bool value);
    bool HasBorder();

    // The outer rectangle's corners (s0, t0, s1, t1) with the flip applied.
    TessalyEngine::Vector4 GetDrawingUVs();
    TessalyEngine::Color32 GetDrawingColor();
    void Fill(VertexList* verts, TexCoordList* uvs, ColorList* cols, TessalyEngine::Rect outer,
              TessalyEngine::Rect inner);
    void FillSimple(VertexList* verts, TexCoordList* uvs, ColorList* cols);
    void FillSliced(VertexList* verts, TexCoordList* uvs, ColorList* cols);
    void FillTiled(VertexList* verts, TexCoordList* uvs, ColorList* cols);
    void FillFilled(VertexList* verts, TexCoordList* uvs, ColorList* cols);
    void FillPerRegion(VertexList* verts, TexCoordList* uvs, ColorList* cols);
    // Row 0 the bottom edge, 1 the top of the bottom border, 2 the bottom of the top border, 3 the top.
    void AddGradientColor(ColorList* cols, int32_t row);
    // A quad's corners and their texture coordinates, bottom left first and clockwise, as every fill emits them.
    static void AddCorners(VertexList* verts, TexCoordList* uvs, float x0, float x1, float y0, float y1, float s0,
                           float s1, float t0, float t1);
    static void AddQuad(VertexList* verts, TexCoordList* uvs, ColorList* cols, float x0, float x1, float y0, float y1,
                        float s0, float s1, float t0, float t1, TessalyEngine::Color color);
    // Cuts the quad to the part a ray turning about the corner sweeps; false when nothing is left.
    static bool RadialCut(Corners* positions, Corners* texCoords, float fill, bool invert, int32_t corner);
    static void RadialCutCorners(Corners* corners, float cs, float sn, bool invert, int32_t corner);

    PRAVIX_FIELD(type, pravix::kFieldPublic, DrawType) = DrawType::Simple;
    PRAVIX_FIELD(fillDirection, pravix::kFieldPublic, FillDirection) = FillDirection::Radial360;
    PRAVIX_FIELD(fillAmount, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(invert, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(flip, pravix::kFieldPublic, Flip) = Flip::None;
    PRAVIX_FIELD(applyGradient, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(gradientTop, pravix::kFieldPublic, TessalyEngine::Color){1.0f, 1.0f, 1.0f, 1.0f};
    PRAVIX_FIELD(gradientBottom, pravix::kFieldPublic, TessalyEngine::Color){0.7f, 0.7f, 0.7f, 1.0f};
    PRAVIX_FIELD(innerUV, pravix::kFieldPrivate, TessalyEngine::Rect){0.0f, 0.0f, 0.0f, 0.0f};
    PRAVIX_FIELD(outerUV, pravix::kFieldPrivate, TessalyEngine::Rect){0.0f, 0.0f, 0.0f, 0.0f};
    PRAVIX_FIELD(centerType, pravix::kFieldPublic, RegionMode) = RegionMode::Stretched;
    PRAVIX_FIELD(leftType, pravix::kFieldPublic, RegionMode) = RegionMode::Stretched;
    PRAVIX_FIELD(rightType, pravix::kFieldPublic, RegionMode) = RegionMode::Stretched;
    PRAVIX_FIELD(bottomType, pravix::kFieldPublic, RegionMode) = RegionMode::Stretched;
    PRAVIX_FIELD(topType, pravix::kFieldPublic, RegionMode) = RegionMode::Stretched;

    // The corner positions and texture coordinates the fills build their quads in.
    static Corners* CornerPositions();
    static Corners* CornerTexCoords();

protected:
    // An image's full size with its transparent margins and the margins themselves (left, bottom, right,
    // top), in whole image pixels.
    struct ImageMargins
    {
        int32_t width;
        int32_t height;
        int32_t left;
        int32_t bottom;
        int32_t right;
        int32_t top;
    };
    // The widget's rectangle without the image's margins (none when null, and none for a tiled image),
    // then the draw region's part of it between borders bw wide and bh high.
    TessalyEngine::Vector4 DrawingDimensionsWithin(ImageMargins* margins, float bw, float bh);

private:
    int32_t MinimumAcross(float a, float b, int32_t baseMinimum);
    TessalyEngine::Vector4 ScaledBorder();
    bool HasMainTexture();
    void BuildSliceGrid(TessalyEngine::Vector4 d, TessalyEngine::Vector4 b);
    void AppendCorners(VertexList* verts, TexCoordList* uvs, ColorList* cols, TessalyEngine::Color32 c);

    static inline pravix::Ref<Corners> s_Positions;
    static inline pravix::Ref<Corners> s_TexCoords;
};
} // namespace Game

PRAVIX_ENUM(Game::KiteSpriteBase::DrawType)
PRAVIX_ENUM(Game::KiteSpriteBase::FillDirection)
PRAVIX_ENUM(Game::KiteSpriteBase::Flip)
PRAVIX_ENUM(Game::KiteSpriteBase::RegionMode)
