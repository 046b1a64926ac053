#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"

#include <utility>

#include "managed/engine/Mathf.h"
#include "managed/engine/QualitySettings.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

GAME_CLASS(KiteSpriteBase, Game::KiteWidget) {}

PRAVIX_DEFINE_ENUM(Game::KiteSpriteBase::DrawType, "Game.dll", "Game", "KiteSpriteBase/DrawType")
{
    using Type = Game::KiteSpriteBase::DrawType;
    c.Literal("Simple", Type::Simple);
    c.Literal("Sliced", Type::Sliced);
    c.Literal("Tiled", Type::Tiled);
    c.Literal("Filled", Type::Filled);
    c.Literal("PerRegion", Type::PerRegion);
}

PRAVIX_DEFINE_ENUM(Game::KiteSpriteBase::FillDirection, "Game.dll", "Game", "KiteSpriteBase/FillDirection")
{
    using Direction = Game::KiteSpriteBase::FillDirection;
    c.Literal("Horizontal", Direction::Horizontal);
    c.Literal("Vertical", Direction::Vertical);
    c.Literal("Radial90", Direction::Radial90);
    c.Literal("Radial180", Direction::Radial180);
    c.Literal("Radial360", Direction::Radial360);
}

PRAVIX_DEFINE_ENUM(Game::KiteSpriteBase::Flip, "Game.dll", "Game", "KiteSpriteBase/Flip")
{
    using Flip = Game::KiteSpriteBase::Flip;
    c.Literal("None", Flip::None);
    c.Literal("Horizontal", Flip::Horizontal);
    c.Literal("Vertical", Flip::Vertical);
    c.Literal("Both", Flip::Both);
}

PRAVIX_DEFINE_ENUM(Game::KiteSpriteBase::RegionMode, "Game.dll", "Game", "KiteSpriteBase/RegionMode")
{
    using Mode = Game::KiteSpriteBase::RegionMode;
    c.Literal("Hidden", Mode::Hidden);
    c.Literal("Stretched", Mode::Stretched);
    c.Literal("Tiled", Mode::Tiled);
}

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Color32;
using TessalyEngine::Mathf;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

Vector4 KiteSpriteBase::DrawingDimensionsWithin(ImageMargins* margins, float bw, float bh)
{
    const Vector2 pivot = GetPivotOffset();
    const float width = static_cast<float>(GetWidth());
    const float height = static_cast<float>(GetHeight());
    float x0 = -pivot.x * width;
    float y0 = -pivot.y * height;
    float x1 = x0 + width;
    float y1 = y0 + height;
    const DrawType drawType = GetType();
    if (margins != nullptr && drawType != DrawType::Tiled)
    {
        ImageMargins m = *margins;
        float sx = 1.0f;
        float sy = 1.0f;
        // An odd-sized image gets a pixel more on its right and top, so its centre stays on whole units.
        if (m.width > 0 && m.height > 0 && (drawType == DrawType::Simple || drawType == DrawType::Filled))
        {
            m.right += m.width & 1;
            m.top += m.height & 1;
            sx = width / static_cast<float>(m.width);
            sy = height / static_cast<float>(m.height);
        }
        const Flip mirrored = GetFlip();
        if (mirrored == Flip::Horizontal || mirrored == Flip::Both)
            std::swap(m.left, m.right);
        if (mirrored == Flip::Vertical || mirrored == Flip::Both)
            std::swap(m.bottom, m.top);
        x0 += static_cast<float>(m.left) * sx;
        x1 -= static_cast<float>(m.right) * sx;
        y0 += static_cast<float>(m.bottom) * sy;
        y1 -= static_cast<float>(m.top) * sy;
    }
    return Vector4(Mathf::Interpolate(x0, x1 - bw, drawRegion.x), Mathf::Interpolate(y0, y1 - bh, drawRegion.y),
                   Mathf::Interpolate(x0 + bw, x1, drawRegion.z), Mathf::Interpolate(y0 + bh, y1, drawRegion.w));
}

void KiteSpriteBase::SetType(DrawType value)
{
    if (type == value)
        return;
    type = value;
    MarkChanged();
}

void KiteSpriteBase::SetFlip(Flip value)
{
    if (flip == value)
        return;
    flip = value;
    MarkChanged();
}

void KiteSpriteBase::SetFillDirection(FillDirection value)
{
    if (fillDirection == value)
        return;
    fillDirection = value;
    changed = true;
}

void KiteSpriteBase::SetFillAmount(float value)
{
    const float clamped = Mathf::ClampUnit(value);
    if (fillAmount == clamped)
        return;
    fillAmount = clamped;
    changed = true;
}

void KiteSpriteBase::SetInvert(bool value)
{
    if (invert == value)
        return;
    invert = value;
    changed = true;
}

bool KiteSpriteBase::HasBorder()
{
    const Vector4 b = GetBorder();
    return b.x != 0.0f || b.y != 0.0f || b.z != 0.0f || b.w != 0.0f;
}

Vector4 KiteSpriteBase::ScaledBorder()
{
    return Vector4::MulScalar(GetBorder(), GetPixelSize());
}

// The borders' sum rounded, an odd sum up to the next even number so the middle stays centred.
int32_t KiteSpriteBase::MinimumAcross(float a, float b, int32_t baseMinimum)
{
    const DrawType drawn = GetType();
    if (drawn != DrawType::Sliced && drawn != DrawType::PerRegion)
        return baseMinimum;
    int32_t w = Mathf::RoundToInteger(a + b);
    w += w & 1;
    return Mathf::MaxOf(baseMinimum, w);
}

int32_t KiteSpriteBase::GetMinWidth()
{
    const Vector4 b = ScaledBorder();
    return MinimumAcross(b.x, b.z, KiteWidget::GetMinWidth());
}

int32_t KiteSpriteBase::GetMinHeight()
{
    const Vector4 b = ScaledBorder();
    return MinimumAcross(b.y, b.w, KiteWidget::GetMinHeight());
}

Vector4 KiteSpriteBase::GetDrawingUVs()
{
    const float x0 = outerUV.GetXMin();
    const float y0 = outerUV.GetYMin();
    const float x1 = outerUV.GetXMax();
    const float y1 = outerUV.GetYMax();
    switch (flip)
    {
    case Flip::Horizontal:
        return Vector4(x1, y0, x0, y1);
    case Flip::Vertical:
        return Vector4(x0, y1, x1, y0);
    case Flip::Both:
        return Vector4(x1, y1, x0, y0);
    default:
        return Vector4(x0, y0, x1, y1);
    }
}

Color32 KiteSpriteBase::GetDrawingColor()
{
    Color color = GetColor();
    color.a = GetCumulativeAlpha();
    if (IsPremultipliedAlpha())
        color = KiteTools::PremultiplyAlpha(color);
    if (TessalyEngine::QualitySettings::GetActiveColorSpace() == TessalyEngine::kColorSpaceLinear)
    {
        color.r = Mathf::GammaToLinearSpace(color.r);
        color.g = Mathf::GammaToLinearSpace(color.g);
        color.b = Mathf::GammaToLinearSpace(color.b);
        color.a = Mathf::GammaToLinearSpace(color.a);
    }
    return Color32::FromColor(color);
}

void KiteSpriteBase::Fill(VertexList* verts, TexCoordList* uvs, ColorList* cols, TessalyEngine::Rect outer,
                          TessalyEngine::Rect inner)
{
    outerUV = outer;
    innerUV = inner;
    switch (GetType())
    {
    case DrawType::Simple:
        FillSimple(verts, uvs, cols);
        return;
    case DrawType::Sliced:
        FillSliced(verts, uvs, cols);
        return;
    case DrawType::Tiled:
        FillTiled(verts, uvs, cols);
        return;
    case DrawType::Filled:
        FillFilled(verts, uvs, cols);
        return;
    case DrawType::PerRegion:
        FillPerRegion(verts, uvs, cols);
        return;
    default:
        return;
    }
}

void KiteSpriteBase::FillSimple(VertexList* verts, TexCoordList* uvs, ColorList* cols)
{
    const Vector4 d = GetDrawingDimensions();
    const Vector4 u = GetDrawingUVs();
    AddCorners(verts, uvs, d.x, d.z, d.y, d.w, u.x, u.z, u.y, u.w);
    if (applyGradient)
    {
        for (int32_t row : {1, 2, 2, 1})
            AddGradientColor(cols, row);
        return;
    }
    const Color32 c = GetDrawingColor();
    for (int32_t k = 0; k < 4; k++)
        cols->Add(c);
}

void KiteSpriteBase::AddGradientColor(ColorList* cols, int32_t row)
{
    if (row < 0 || row > 3)
        return;
    const Color tint = row >= 2 ? gradientTop : gradientBottom;
    const Color drawing = Color32::ToColor(GetDrawingColor());
    cols->Add(Color32::FromColor(Color::MulComponents(drawing, tint)));
}

void KiteSpriteBase::AddCorners(VertexList* verts, TexCoordList* uvs, float x0, float x1, float y0, float y1, float s0,
                                float s1, float t0, float t1)
{
    verts->Add(Vector3(x0, y0, 0.0f));
    verts->Add(Vector3(x0, y1, 0.0f));
    verts->Add(Vector3(x1, y1, 0.0f));
    verts->Add(Vector3(x1, y0, 0.0f));
    uvs->Add(Vector2(s0, t0));
    uvs->Add(Vector2(s0, t1));
    uvs->Add(Vector2(s1, t1));
    uvs->Add(Vector2(s1, t0));
}

void KiteSpriteBase::AddQuad(VertexList* verts, TexCoordList* uvs, ColorList* cols, float x0, float x1, float y0,
                             float y1, float s0, float s1, float t0, float t1, Color color)
{
    AddCorners(verts, uvs, x0, x1, y0, y1, s0, s1, t0, t1);
    const Color32 c = Color32::FromColor(color);
    for (int32_t k = 0; k < 4; k++)
        cols->Add(c);
}

KiteSpriteBase::Corners* KiteSpriteBase::CornerPositions()
{
    if (s_Positions.Get() == nullptr)
        s_Positions = Corners::New(4);
    return s_Positions.Get();
}

KiteSpriteBase::Corners* KiteSpriteBase::CornerTexCoords()
{
    if (s_TexCoords.Get() == nullptr)
        s_TexCoords = Corners::New(4);
    return s_TexCoords.Get();
}
} // namespace Game
