#include <cmath>
#include <utility>

#include "managed/engine/Debug.h"
#include "managed/engine/Object.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Color32;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

namespace
{
constexpr float kHalfPi = 1.5707964f;

float FillLerp(float a, float z, float f)
{
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    return a + (z - a) * f;
}

bool FlipsAcross(KiteSpriteBase::Flip flip)
{
    return flip == KiteSpriteBase::Flip::Horizontal || flip == KiteSpriteBase::Flip::Both;
}

bool FlipsUpDown(KiteSpriteBase::Flip flip)
{
    return flip == KiteSpriteBase::Flip::Vertical || flip == KiteSpriteBase::Flip::Both;
}

// A linear fill along one axis: the span from low to high, in positions and texture coordinates, keeps the
// amount's share of itself from its low end, or inverted from its high end.
void CutToFill(float& low, float& high, float& uvLow, float& uvHigh, float amount, bool invert)
{
    const float size = (high - low) * amount;
    const float uvSize = (uvHigh - uvLow) * amount;
    if (invert)
    {
        low = high - size;
        uvLow = uvHigh - uvSize;
    }
    else
    {
        high = low + size;
        uvHigh = uvLow + uvSize;
    }
}

// A low and a high end along one axis.
struct SliceSpan
{
    float low;
    float high;
};

// One axis of the slice grid: the inner lines stand a border in from the outer ones, whose positions are
// set, and the texture coordinates run from the outer rectangle's edge through the inner one's. Flipped, the
// borders and the coordinates change ends.
void SetSliceLines(KiteSpriteBase::Corners& p, KiteSpriteBase::Corners& t, float Vector2::*axis, SliceSpan border,
                   SliceSpan outer, SliceSpan inner, bool flipped)
{
    if (flipped)
    {
        std::swap(border.low, border.high);
        std::swap(outer.low, outer.high);
        std::swap(inner.low, inner.high);
    }
    p[1].*axis = p[0].*axis + border.low;
    p[2].*axis = p[3].*axis - border.high;
    t[0].*axis = outer.low;
    t[1].*axis = inner.low;
    t[2].*axis = inner.high;
    t[3].*axis = outer.high;
}

// Tiles come from scene data: a huge widget under small tiles would allocate without bound, so a fill
// stops where one draw call's vertices end, and says so once.
class TileBudget
{
public:
    TileBudget(KiteSpriteBase* sprite, KiteSpriteBase::VertexList* verts) : m_Sprite(sprite), m_Verts(verts) {}

    bool Take()
    {
        if (m_Verts->count + 4 <= UIDrawCall::kVertexLimit)
            return true;
        if (!m_Reported)
        {
            m_Reported = true;
            TessalyEngine::Debug::WriteError(
                pravix::String::FromUTF8("Too many tiles: the sprite stops at the draw call's vertex limit"), m_Sprite);
        }
        return false;
    }

private:
    KiteSpriteBase* m_Sprite;
    KiteSpriteBase::VertexList* m_Verts;
    bool m_Reported = false;
};
} // namespace

bool KiteSpriteBase::HasMainTexture()
{
    return TessalyEngine::Object::IsAlive(GetMainTexture());
}

void KiteSpriteBase::AppendCorners(VertexList* verts, TexCoordList* uvs, ColorList* cols, Color32 c)
{
    Corners* p = CornerPositions();
    Corners* t = CornerTexCoords();
    for (int32_t k = 0; k < 4; k++)
    {
        verts->Add(Vector3((*p)[k].x, (*p)[k].y, 0.0f));
        uvs->Add((*t)[k]);
        cols->Add(c);
    }
}

// Four column lines and four row lines of the nine slices, in positions and texture coordinates; x and s
// are the columns, y and t the rows.
void KiteSpriteBase::BuildSliceGrid(Vector4 d, Vector4 b)
{
    Corners& p = *CornerPositions();
    Corners& t = *CornerTexCoords();
    p[0] = Vector2(d.x, d.y);
    p[3] = Vector2(d.z, d.w);
    SetSliceLines(p, t, &Vector2::x, {b.x, b.z}, {outerUV.GetXMin(), outerUV.GetXMax()},
                  {innerUV.GetXMin(), innerUV.GetXMax()}, FlipsAcross(flip));
    SetSliceLines(p, t, &Vector2::y, {b.y, b.w}, {outerUV.GetYMin(), outerUV.GetYMax()},
                  {innerUV.GetYMin(), innerUV.GetYMax()}, FlipsUpDown(flip));
}

void KiteSpriteBase::FillSliced(VertexList* verts, TexCoordList* uvs, ColorList* cols)
{
    const Vector4 b = Vector4::MulScalar(GetBorder(), GetPixelSize());
    if (b.x == 0.0f && b.y == 0.0f && b.z == 0.0f && b.w == 0.0f)
    {
        FillSimple(verts, uvs, cols);
        return;
    }
    const Color32 c = GetDrawingColor();
    BuildSliceGrid(GetDrawingDimensions(), b);
    Corners& p = *CornerPositions();
    Corners& t = *CornerTexCoords();
    for (int32_t i = 0; i < 3; i++)
        for (int32_t j = 0; j < 3; j++)
        {
            if (i == 1 && j == 1 && centerType == RegionMode::Hidden)
                continue;
            AddCorners(verts, uvs, p[i].x, p[i + 1].x, p[j].y, p[j + 1].y, t[i].x, t[i + 1].x, t[j].y, t[j + 1].y);
            if (applyGradient)
            {
                AddGradientColor(cols, j);
                AddGradientColor(cols, j + 1);
                AddGradientColor(cols, j + 1);
                AddGradientColor(cols, j);
            }
            else
                for (int32_t k = 0; k < 4; k++)
                    cols->Add(c);
        }
}

void KiteSpriteBase::FillTiled(VertexList* verts, TexCoordList* uvs, ColorList* cols)
{
    if (!HasMainTexture())
        return;
    TessalyEngine::Texture* tex = GetMainTexture();
    const float pixelSize = GetPixelSize();
    const Vector2 tile(innerUV.width * static_cast<float>(tex->GetWidth()) * pixelSize,
                       innerUV.height * static_cast<float>(tex->GetHeight()) * pixelSize);
    if (tile.x < 2.0f || tile.y < 2.0f)
        return;
    const Color32 c = GetDrawingColor();
    const Vector4 d = GetDrawingDimensions();
    float sa = innerUV.GetXMin();
    float sb = innerUV.GetXMax();
    if (FlipsAcross(flip))
        std::swap(sa, sb);
    float ta = innerUV.GetYMin();
    float tb = innerUV.GetYMax();
    if (FlipsUpDown(flip))
        std::swap(ta, tb);
    TileBudget budget(this, verts);
    for (float y = d.y; y < d.w; y += tile.y)
    {
        float yt = y + tile.y;
        float tt = tb;
        if (yt > d.w)
        {
            tt = FillLerp(ta, tb, (d.w - y) / tile.y);
            yt = d.w;
        }
        for (float x = d.x; x < d.z; x += tile.x)
        {
            float xr = x + tile.x;
            float sr = sb;
            if (xr > d.z)
            {
                sr = FillLerp(sa, sb, (d.z - x) / tile.x);
                xr = d.z;
            }
            if (!budget.Take())
                return;
            AddCorners(verts, uvs, x, xr, y, yt, sa, sr, ta, tt);
            for (int32_t k = 0; k < 4; k++)
                cols->Add(c);
        }
    }
}

void KiteSpriteBase::FillFilled(VertexList* verts, TexCoordList* uvs, ColorList* cols)
{
    if (fillAmount < 0.001f)
        return;
    Vector4 d = GetDrawingDimensions();
    Vector4 u = GetDrawingUVs();
    const Color32 c = GetDrawingColor();
    if (fillDirection == FillDirection::Horizontal)
        CutToFill(d.x, d.z, u.x, u.z, fillAmount, invert);
    else if (fillDirection == FillDirection::Vertical)
        CutToFill(d.y, d.w, u.y, u.w, fillAmount, invert);
    Corners* p = CornerPositions();
    Corners* t = CornerTexCoords();
    // The part of the rectangle between the fractions, corners in quad order.
    auto place = [&](float fx0, float fx1, float fy0, float fy1)
    {
        const float x0 = FillLerp(d.x, d.z, fx0), x1 = FillLerp(d.x, d.z, fx1);
        const float y0 = FillLerp(d.y, d.w, fy0), y1 = FillLerp(d.y, d.w, fy1);
        const float s0 = FillLerp(u.x, u.z, fx0), s1 = FillLerp(u.x, u.z, fx1);
        const float t0 = FillLerp(u.y, u.w, fy0), t1 = FillLerp(u.y, u.w, fy1);
        (*p)[0] = Vector2(x0, y0);
        (*p)[1] = Vector2(x0, y1);
        (*p)[2] = Vector2(x1, y1);
        (*p)[3] = Vector2(x1, y0);
        (*t)[0] = Vector2(s0, t0);
        (*t)[1] = Vector2(s0, t1);
        (*t)[2] = Vector2(s1, t1);
        (*t)[3] = Vector2(s1, t0);
    };
    place(0.0f, 1.0f, 0.0f, 1.0f);
    const bool radial = fillDirection == FillDirection::Radial90 || fillDirection == FillDirection::Radial180 ||
                        fillDirection == FillDirection::Radial360;
    if (fillAmount >= 1.0f || !radial)
    {
        AppendCorners(verts, uvs, cols, c);
        return;
    }
    if (fillDirection == FillDirection::Radial90)
    {
        if (RadialCut(p, t, fillAmount, invert, 0))
            AppendCorners(verts, uvs, cols, c);
        return;
    }
    if (fillDirection == FillDirection::Radial180)
    {
        for (int32_t k = 0; k < 2; k++)
        {
            place(k == 0 ? 0.0f : 0.5f, k == 0 ? 0.5f : 1.0f, 0.0f, 1.0f);
            const float offset = invert ? static_cast<float>(1 - k) : static_cast<float>(k);
            const float f = FillLerp(0.0f, 1.0f, 2.0f * fillAmount - offset);
            if (RadialCut(p, t, f, !invert, KiteMath::RepeatIndex(k + 3, 4)))
                AppendCorners(verts, uvs, cols, c);
        }
        return;
    }
    for (int32_t k = 0; k < 4; k++)
    {
        const bool left = k == 0 || k == 1;
        const bool lower = k == 0 || k == 3;
        place(left ? 0.0f : 0.5f, left ? 0.5f : 1.0f, lower ? 0.0f : 0.5f, lower ? 0.5f : 1.0f);
        const int32_t r = KiteMath::RepeatIndex(k + 2, 4);
        const float offset = invert ? static_cast<float>(r) : static_cast<float>(3 - r);
        const float f = FillLerp(0.0f, 1.0f, 4.0f * fillAmount - offset);
        if (RadialCut(p, t, f, invert, r))
            AppendCorners(verts, uvs, cols, c);
    }
}

bool KiteSpriteBase::RadialCut(Corners* positions, Corners* texCoords, float fill, bool invert, int32_t corner)
{
    if (fill < 0.001f)
        return false;
    const bool inv = invert != ((corner & 1) == 1);
    if (fill > 0.999f && !inv)
        return true;
    const float f = FillLerp(0.0f, 1.0f, fill);
    const float angle = (inv ? 1.0f - f : f) * kHalfPi;
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    RadialCutCorners(positions, cs, sn, inv, corner);
    RadialCutCorners(texCoords, cs, sn, inv, corner);
    return true;
}

void KiteSpriteBase::RadialCutCorners(Corners* corners, float cs, float sn, bool inv, int32_t corner)
{
    Corners& a = *corners;
    const int32_t i0 = KiteMath::RepeatIndex(corner, 4);
    const int32_t i1 = KiteMath::RepeatIndex(corner + 1, 4);
    const int32_t i2 = KiteMath::RepeatIndex(corner + 2, 4);
    const int32_t i3 = KiteMath::RepeatIndex(corner + 3, 4);
    float csCut = 1.0f;
    float snCut = 1.0f;
    if ((i0 & 1) == 0)
    {
        if (cs > sn)
        {
            snCut = sn / cs;
            if (!inv)
            {
                const float y = FillLerp(a[i0].y, a[i2].y, snCut);
                a[i1].y = y;
                a[i2].y = y;
            }
        }
        else if (sn > cs)
        {
            csCut = cs / sn;
            if (inv)
            {
                const float x = FillLerp(a[i0].x, a[i2].x, csCut);
                a[i2].x = x;
                a[i3].x = x;
            }
        }
        if (inv)
            a[i3].y = FillLerp(a[i0].y, a[i2].y, snCut);
        else
            a[i1].x = FillLerp(a[i0].x, a[i2].x, csCut);
        return;
    }
    if (sn > cs)
    {
        csCut = cs / sn;
        if (inv)
        {
            const float x = FillLerp(a[i0].x, a[i2].x, csCut);
            a[i1].x = x;
            a[i2].x = x;
        }
    }
    else if (cs > sn)
    {
        snCut = sn / cs;
        if (!inv)
        {
            const float y = FillLerp(a[i0].y, a[i2].y, snCut);
            a[i2].y = y;
            a[i3].y = y;
        }
    }
    if (inv)
        a[i1].y = FillLerp(a[i0].y, a[i2].y, snCut);
    else
        a[i3].x = FillLerp(a[i0].x, a[i2].x, csCut);
}

void KiteSpriteBase::FillPerRegion(VertexList* verts, TexCoordList* uvs, ColorList* cols)
{
    if (!HasMainTexture())
        return;
    const Vector4 b = Vector4::MulScalar(GetBorder(), GetPixelSize());
    if (b.x == 0.0f && b.y == 0.0f && b.z == 0.0f && b.w == 0.0f)
    {
        FillSimple(verts, uvs, cols);
        return;
    }
    const Color c = Color32::ToColor(GetDrawingColor());
    TessalyEngine::Texture* tex = GetMainTexture();
    const float pixelSize = GetPixelSize();
    Vector2 tile(innerUV.width * static_cast<float>(tex->GetWidth()) * pixelSize,
                 innerUV.height * static_cast<float>(tex->GetHeight()) * pixelSize);
    tile.x = tile.x < 1.0f ? 1.0f : tile.x;
    tile.y = tile.y < 1.0f ? 1.0f : tile.y;
    BuildSliceGrid(GetDrawingDimensions(), b);
    Corners& p = *CornerPositions();
    Corners& t = *CornerTexCoords();
    TileBudget budget(this, verts);

    enum class Layout
    {
        Nothing,
        Stretched,
        Across,
        UpDown,
        BothWays,
    };
    auto sliceLayout = [](RegionMode mode, Layout tiled)
    {
        if (mode == RegionMode::Hidden)
            return Layout::Nothing;
        return mode == RegionMode::Tiled ? tiled : Layout::Stretched;
    };
    auto cellLayout = [&](int32_t i, int32_t j)
    {
        if (i == 1 && j == 1)
        {
            if (centerType == RegionMode::Stretched)
                return Layout::Stretched;
            return centerType == RegionMode::Tiled ? Layout::BothWays : Layout::Nothing;
        }
        if (i == 1)
            return sliceLayout(j == 0 ? bottomType : topType, Layout::Across);
        if (j == 1)
            return sliceLayout(i == 0 ? leftType : rightType, Layout::UpDown);
        const RegionMode row = j == 0 ? bottomType : topType;
        const RegionMode column = i == 0 ? leftType : rightType;
        return row != RegionMode::Hidden || column != RegionMode::Hidden ? Layout::Stretched : Layout::Nothing;
    };

    for (int32_t i = 0; i < 3; i++)
        for (int32_t j = 0; j < 3; j++)
        {
            const float xs = p[i].x, xe = p[i + 1].x, ys = p[j].y, ye = p[j + 1].y;
            const float sa = t[i].x, sb = t[i + 1].x, ta = t[j].y, tb = t[j + 1].y;
            const Layout layout = cellLayout(i, j);
            if (layout == Layout::Nothing)
                continue;
            if (layout == Layout::Stretched)
            {
                AddQuad(verts, uvs, cols, xs, xe, ys, ye, sa, sb, ta, tb, c);
                continue;
            }
            const bool across = layout != Layout::UpDown;
            const bool upDown = layout != Layout::Across;
            for (float y = ys; upDown ? y < ye : y == ys; y += tile.y)
            {
                float yt = upDown ? y + tile.y : ye;
                float tt = tb;
                if (upDown && yt > ye)
                {
                    tt = FillLerp(ta, tb, (ye - y) / tile.y);
                    yt = ye;
                }
                for (float x = xs; across ? x < xe : x == xs; x += tile.x)
                {
                    float xr = across ? x + tile.x : xe;
                    float sr = sb;
                    if (across && xr > xe)
                    {
                        sr = FillLerp(sa, sb, (xe - x) / tile.x);
                        xr = xe;
                    }
                    if (!budget.Take())
                        return;
                    AddQuad(verts, uvs, cols, x, xr, y, yt, sa, sr, ta, tt, c);
                    if (!across)
                        break;
                }
                if (!upDown)
                    break;
            }
        }
}
} // namespace Game
