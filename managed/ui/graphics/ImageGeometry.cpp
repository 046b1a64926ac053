#include <cmath>
#include <cstdint>

#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Sprites/DataUtility.h"
#include "managed/ui/graphics/Image.h"

namespace TessalyEngine::UI
{
using Sprites::DataUtility;

namespace
{
// Far past the vertex cap, yet small enough that (count + 2)² × 4 stays inside 64 bits.
constexpr double kCountLimit = 1073741824.0;

int64_t TileCount(double tiles)
{
    if (!(tiles > 0.0))
        return 0;
    return static_cast<int64_t>(tiles < kCountLimit ? tiles : kCountLimit);
}

Vector4 Divided(Vector4 v, float d)
{
    return Vector4(v.x / d, v.y / d, v.z / d, v.w / d);
}

// The quad for the part (fx, fy) of the drawing area and of its texture coordinates.
void FillQuarter(Vector3 (&positions)[4], Vector3 (&uvs)[4], Vector4 area, Vector4 uv, float fx0, float fx1, float fy0,
                 float fy1)
{
    positions[0].x = positions[1].x = Mathf::Interpolate(area.x, area.z, fx0);
    positions[2].x = positions[3].x = Mathf::Interpolate(area.x, area.z, fx1);
    positions[0].y = positions[3].y = Mathf::Interpolate(area.y, area.w, fy0);
    positions[1].y = positions[2].y = Mathf::Interpolate(area.y, area.w, fy1);
    uvs[0].x = uvs[1].x = Mathf::Interpolate(uv.x, uv.z, fx0);
    uvs[2].x = uvs[3].x = Mathf::Interpolate(uv.x, uv.z, fx1);
    uvs[0].y = uvs[3].y = Mathf::Interpolate(uv.y, uv.w, fy0);
    uvs[1].y = uvs[2].y = Mathf::Interpolate(uv.y, uv.w, fy1);
}
// A tiled image's region inside its borders, the tile size, and the quads it adds to the helper: tiles
// whose last one in a row or column is cut at the region's edge, its texture coordinates with it.
struct TileGrid
{
    VertexHelper* helper;
    Vector2 origin;
    Color32 color;
    Vector2 uvMin, uvMax;
    float xMin, xMax, yMin, yMax;
    float tileWidth, tileHeight;

    void Quad(float x1, float y1, float x2, float y2, Vector2 uv1, Vector2 uv2) const
    {
        Image::AddQuad(helper, Vector2(x1 + origin.x, y1 + origin.y), Vector2(x2 + origin.x, y2 + origin.y), color, uv1,
                       uv2);
    }

    void ClipY(int64_t j, float& y1, float& y2, Vector2& clipped) const
    {
        y1 = yMin + tileHeight * static_cast<float>(j);
        y2 = yMin + tileHeight * static_cast<float>(j + 1);
        if (y2 > yMax)
        {
            clipped.y = uvMin.y + (yMax - y1) * (uvMax.y - uvMin.y) / (y2 - y1);
            y2 = yMax;
        }
    }

    void ClipX(int64_t i, float& x1, float& x2, Vector2& clipped) const
    {
        x1 = xMin + tileWidth * static_cast<float>(i);
        x2 = xMin + tileWidth * static_cast<float>(i + 1);
        if (x2 > xMax)
        {
            clipped.x = uvMin.x + (xMax - x1) * (uvMax.x - uvMin.x) / (x2 - x1);
            x2 = xMax;
        }
    }

    void AddCenter(int64_t across, int64_t up) const
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
        Vector2 clipped = uvMax;
        for (int64_t j = 0; j < up; j++)
        {
            ClipY(j, y1, y2, clipped);
            clipped.x = uvMax.x;
            for (int64_t i = 0; i < across; i++)
            {
                ClipX(i, x1, x2, clipped);
                Quad(x1, y1, x2, y2, uvMin, clipped);
            }
        }
    }

    // The borders' tiles along each side, then the four corners; outer is the sprite's outer texture rect.
    void AddBorder(int64_t across, int64_t up, const Vector4& outer, float width, float height) const
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
        Vector2 clipped = uvMax;
        for (int64_t j = 0; j < up; j++)
        {
            ClipY(j, y1, y2, clipped);
            Quad(0.0f, y1, xMin, y2, Vector2(outer.x, uvMin.y), Vector2(uvMin.x, clipped.y));
            Quad(xMax, y1, width, y2, Vector2(uvMax.x, uvMin.y), Vector2(outer.z, clipped.y));
        }
        clipped = uvMax;
        for (int64_t i = 0; i < across; i++)
        {
            ClipX(i, x1, x2, clipped);
            Quad(x1, 0.0f, x2, yMin, Vector2(uvMin.x, outer.y), Vector2(clipped.x, uvMin.y));
            Quad(x1, yMax, x2, height, Vector2(uvMin.x, uvMax.y), Vector2(clipped.x, outer.w));
        }
        Quad(0.0f, 0.0f, xMin, yMin, Vector2(outer.x, outer.y), Vector2(uvMin.x, uvMin.y));
        Quad(xMax, 0.0f, width, yMin, Vector2(uvMax.x, outer.y), Vector2(outer.z, uvMin.y));
        Quad(0.0f, yMax, xMin, height, Vector2(outer.x, uvMax.y), Vector2(uvMin.x, outer.w));
        Quad(xMax, yMax, width, height, Vector2(uvMax.x, uvMax.y), Vector2(outer.z, outer.w));
    }
};
} // namespace

void Image::OnPopulateMesh(VertexHelper* helper)
{
    if (!TessalyEngine::Object::IsAlive(GetActiveSprite()))
    {
        UiGraphicBase::OnPopulateMesh(helper);
        return;
    }
    switch (m_DrawMode)
    {
    case ImageDrawMode::Simple:
        GenerateSimple(helper, m_PreserveAspect);
        break;
    case ImageDrawMode::Sliced:
        GenerateSliced(helper);
        break;
    case ImageDrawMode::Tiled:
        GenerateTiled(helper);
        break;
    case ImageDrawMode::Filled:
        GenerateFilled(helper, m_PreserveAspect);
        break;
    }
}

Vector4 Image::GetDrawingDimensions(bool preserveAspect)
{
    Sprite* sprite = GetActiveSprite();
    const bool alive = TessalyEngine::Object::IsAlive(sprite);
    const Vector4 padding = alive ? DataUtility::GetPadding(sprite) : Vector4();
    const Vector2 size = alive ? Vector2(sprite->GetRect().width, sprite->GetRect().height) : Vector2();
    Rect r = GetPixelAdjustedRect();
    const float w = static_cast<float>(Mathf::RoundToInteger(size.x));
    const float h = static_cast<float>(Mathf::RoundToInteger(size.y));
    const Vector4 fractions(padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h);
    if (preserveAspect && size.GetSquaredLength() > 0.0f)
    {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = GetRectTransform()->GetPivot();
        if (spriteRatio > rectRatio)
        {
            const float oldHeight = r.height;
            r.height = r.width * (1.0f / spriteRatio);
            r.y += (oldHeight - r.height) * pivot.y;
        }
        else
        {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    return Vector4(r.x + r.width * fractions.x, r.y + r.height * fractions.y, r.x + r.width * fractions.z,
                   r.y + r.height * fractions.w);
}

Vector4 Image::GetAdjustedBorders(Vector4 border, Rect rect)
{
    for (int32_t axis = 0; axis < 2; axis++)
    {
        const float size = axis == 0 ? rect.width : rect.height;
        const float combined = border.GetComponent(axis) + border.GetComponent(axis + 2);
        if (combined != 0.0f && size < combined)
        {
            const float ratio = size / combined;
            border.SetComponent(axis, border.GetComponent(axis) * ratio);
            border.SetComponent(axis + 2, border.GetComponent(axis + 2) * ratio);
        }
    }
    return border;
}

void Image::AddQuad(VertexHelper* helper, Vector2 minCorner, Vector2 maxCorner, Color32 color, Vector2 uvMin,
                    Vector2 uvMax)
{
    const int32_t start = helper->GetVertexCount();
    helper->AddVert(Vector3(minCorner.x, minCorner.y, 0.0f), color, Vector2(uvMin.x, uvMin.y));
    helper->AddVert(Vector3(minCorner.x, maxCorner.y, 0.0f), color, Vector2(uvMin.x, uvMax.y));
    helper->AddVert(Vector3(maxCorner.x, maxCorner.y, 0.0f), color, Vector2(uvMax.x, uvMax.y));
    helper->AddVert(Vector3(maxCorner.x, minCorner.y, 0.0f), color, Vector2(uvMax.x, uvMin.y));
    helper->AddTriangle(start, start + 1, start + 2);
    helper->AddTriangle(start + 2, start + 3, start);
}

void Image::AddQuadFromArrays(VertexHelper* helper, const Vector3 (&positions)[4], Color32 color,
                              const Vector3 (&uvs)[4])
{
    const int32_t start = helper->GetVertexCount();
    for (int32_t i = 0; i < 4; i++)
        helper->AddVert(positions[i], color, Vector2(uvs[i].x, uvs[i].y));
    helper->AddTriangle(start, start + 1, start + 2);
    helper->AddTriangle(start + 2, start + 3, start);
}

void Image::GenerateSimple(VertexHelper* helper, bool preserveAspect)
{
    const Vector4 d = GetDrawingDimensions(preserveAspect);
    Sprite* sprite = GetActiveSprite();
    const Vector4 uv = TessalyEngine::Object::IsAlive(sprite) ? DataUtility::GetOuterUV(sprite) : Vector4();
    const Color32 color = Color32::FromColor(GetColor());
    helper->Clear();
    helper->AddVert(Vector3(d.x, d.y, 0.0f), color, Vector2(uv.x, uv.y));
    helper->AddVert(Vector3(d.x, d.w, 0.0f), color, Vector2(uv.x, uv.w));
    helper->AddVert(Vector3(d.z, d.w, 0.0f), color, Vector2(uv.z, uv.w));
    helper->AddVert(Vector3(d.z, d.y, 0.0f), color, Vector2(uv.z, uv.y));
    helper->AddTriangle(0, 1, 2);
    helper->AddTriangle(2, 3, 0);
}

void Image::GenerateSliced(VertexHelper* helper)
{
    if (!HasBorder())
    {
        GenerateSimple(helper, false);
        return;
    }
    Sprite* sprite = GetActiveSprite();
    const Vector4 outer = DataUtility::GetOuterUV(sprite);
    const Vector4 inner = DataUtility::GetInnerUV(sprite);
    const float pixelsPerUnit = GetPixelsPerUnit();
    const Vector4 padding = Divided(DataUtility::GetPadding(sprite), pixelsPerUnit);
    const Rect r = GetPixelAdjustedRect();
    const Vector4 border = GetAdjustedBorders(Divided(sprite->GetBorder(), pixelsPerUnit), r);

    s_GridPositions[0] = Vector2(padding.x, padding.y);
    s_GridPositions[1] = Vector2(border.x, border.y);
    s_GridPositions[2] = Vector2(r.width - border.z, r.height - border.w);
    s_GridPositions[3] = Vector2(r.width - padding.z, r.height - padding.w);
    for (Vector2& corner : s_GridPositions)
    {
        corner.x += r.x;
        corner.y += r.y;
    }
    s_GridUvs[0] = Vector2(outer.x, outer.y);
    s_GridUvs[1] = Vector2(inner.x, inner.y);
    s_GridUvs[2] = Vector2(inner.z, inner.w);
    s_GridUvs[3] = Vector2(outer.z, outer.w);

    const Color32 color = Color32::FromColor(GetColor());
    helper->Clear();
    for (int32_t column = 0; column < 3; column++)
    {
        for (int32_t row = 0; row < 3; row++)
        {
            if (!m_FillCenter && column == 1 && row == 1)
                continue;
            AddQuad(helper, Vector2(s_GridPositions[column].x, s_GridPositions[row].y),
                    Vector2(s_GridPositions[column + 1].x, s_GridPositions[row + 1].y), color,
                    Vector2(s_GridUvs[column].x, s_GridUvs[row].y),
                    Vector2(s_GridUvs[column + 1].x, s_GridUvs[row + 1].y));
        }
    }
}

void Image::LogTooManyTiles()
{
    Debug::WriteError(
        pravix::String::Concat(pravix::String::Concat(pravix::Str("Too many sprite tiles on Image \""), GetName()),
                               pravix::Str("\". The tile size will be increased. To remove the limit "
                                           "on the number of tiles, convert the Sprite to an Advanced "
                                           "texture, remove the borders, clear the Packing tag and set "
                                           "the Wrap mode to Repeat.")),
        this);
}

void Image::GenerateTiled(VertexHelper* helper)
{
    Sprite* sprite = GetActiveSprite();
    const bool hasSprite = TessalyEngine::Object::IsAlive(sprite);
    Vector4 outer, inner, border;
    Vector2 spriteSize(100.0f, 100.0f);
    if (hasSprite)
    {
        outer = DataUtility::GetOuterUV(sprite);
        inner = DataUtility::GetInnerUV(sprite);
        border = sprite->GetBorder();
        spriteSize = Vector2(sprite->GetRect().width, sprite->GetRect().height);
    }
    const Rect r = GetPixelAdjustedRect();
    const float pixelsPerUnit = GetPixelsPerUnit();
    TileGrid grid;
    grid.helper = helper;
    grid.tileWidth = (spriteSize.x - border.x - border.z) / pixelsPerUnit;
    grid.tileHeight = (spriteSize.y - border.y - border.w) / pixelsPerUnit;
    border = GetAdjustedBorders(Divided(border, pixelsPerUnit), r);

    grid.uvMin = Vector2(inner.x, inner.y);
    grid.uvMax = Vector2(inner.z, inner.w);
    grid.xMin = border.x;
    grid.xMax = r.width - border.z;
    grid.yMin = border.y;
    grid.yMax = r.height - border.w;
    const float xMin = grid.xMin, xMax = grid.xMax, yMin = grid.yMin, yMax = grid.yMax;
    helper->Clear();
    if (grid.tileWidth <= 0.0f)
        grid.tileWidth = xMax - xMin;
    if (grid.tileHeight <= 0.0f)
        grid.tileHeight = yMax - yMin;
    grid.color = Color32::FromColor(GetColor());
    grid.origin = Vector2(r.x, r.y);

    const bool hasBorder = HasBorder();
    if (!hasSprite || !(hasBorder || sprite->GetPacked() ||
                        pravix::Ref<Texture2D>(sprite->GetTexture())->GetWrapMode() != kTextureWrapModeRepeat))
    {
        if (m_FillCenter)
            grid.Quad(xMin, yMin, xMax, yMax, grid.uvMin,
                      Vector2(grid.uvMax.x * ((xMax - xMin) / grid.tileWidth),
                              grid.uvMax.y * ((yMax - yMin) / grid.tileHeight)));
        return;
    }

    // Counted in 64 bits: tiles a fraction of a unit wide would overflow 32-bit counts before the cap
    // below brings them back.
    int64_t across = 0, up = 0;
    const auto enlarge = [&](double tilesAcross, double tilesUp)
    {
        across = TileCount(std::floor(tilesAcross));
        up = TileCount(std::floor(tilesUp));
        grid.tileWidth = (xMax - xMin) / static_cast<float>(across);
        grid.tileHeight = (yMax - yMin) / static_cast<float>(up);
    };
    if (m_FillCenter || hasBorder)
    {
        across = TileCount(std::ceil(static_cast<double>((xMax - xMin) / grid.tileWidth)));
        up = TileCount(std::ceil(static_cast<double>((yMax - yMin) / grid.tileHeight)));
    }
    if (m_FillCenter)
    {
        const int64_t estimate = hasBorder ? (across + 2) * (up + 2) * 4 : across * up * 4;
        if (estimate > kMaxTiledVertices)
        {
            LogTooManyTiles();
            const double ratio = hasBorder ? static_cast<double>(across + 2) / static_cast<double>(up + 2)
                                           : static_cast<double>(across) / static_cast<double>(up);
            double tilesAcross = std::sqrt(16250.0 / ratio);
            double tilesUp = tilesAcross * ratio;
            if (hasBorder)
            {
                tilesAcross -= 2.0;
                tilesUp -= 2.0;
            }
            enlarge(tilesAcross, tilesUp);
        }
    }
    else if (hasBorder)
    {
        const int64_t estimate = (across + up) * 8 + 16;
        if (estimate > kMaxTiledVertices)
        {
            LogTooManyTiles();
            const double ratio = static_cast<double>(across) / static_cast<double>(up);
            const double tilesAcross = 16246.0 / (2.0 * (ratio + 1.0));
            enlarge(tilesAcross, tilesAcross * ratio);
        }
    }
    else
        across = up = 0;

    if (m_FillCenter)
        grid.AddCenter(across, up);
    if (hasBorder)
        grid.AddBorder(across, up, outer, r.width, r.height);
}

void Image::GenerateFilled(VertexHelper* helper, bool preserveAspect)
{
    helper->Clear();
    if (m_FillAmount < 0.001f)
        return;
    Vector4 d = GetDrawingDimensions(preserveAspect);
    Sprite* sprite = GetActiveSprite();
    Vector4 uv = TessalyEngine::Object::IsAlive(sprite) ? DataUtility::GetOuterUV(sprite) : Vector4();
    const Color32 color = Color32::FromColor(GetColor());

    if (m_FillMethod == ImageFillMethod::Horizontal)
    {
        const float fill = (uv.z - uv.x) * m_FillAmount;
        if (m_FillOrigin == 1)
        {
            d.x = d.z - (d.z - d.x) * m_FillAmount;
            uv.x = uv.z - fill;
        }
        else
        {
            d.z = d.x + (d.z - d.x) * m_FillAmount;
            uv.z = uv.x + fill;
        }
    }
    else if (m_FillMethod == ImageFillMethod::Vertical)
    {
        const float fill = (uv.w - uv.y) * m_FillAmount;
        if (m_FillOrigin == 1)
        {
            d.y = d.w - (d.w - d.y) * m_FillAmount;
            uv.y = uv.w - fill;
        }
        else
        {
            d.w = d.y + (d.w - d.y) * m_FillAmount;
            uv.w = uv.y + fill;
        }
    }

    s_QuadPositions[0] = Vector3(d.x, d.y, 0.0f);
    s_QuadPositions[1] = Vector3(d.x, d.w, 0.0f);
    s_QuadPositions[2] = Vector3(d.z, d.w, 0.0f);
    s_QuadPositions[3] = Vector3(d.z, d.y, 0.0f);
    s_QuadUvs[0] = Vector3(uv.x, uv.y, 0.0f);
    s_QuadUvs[1] = Vector3(uv.x, uv.w, 0.0f);
    s_QuadUvs[2] = Vector3(uv.z, uv.w, 0.0f);
    s_QuadUvs[3] = Vector3(uv.z, uv.y, 0.0f);

    if (m_FillAmount >= 1.0f || m_FillMethod == ImageFillMethod::Horizontal ||
        m_FillMethod == ImageFillMethod::Vertical)
    {
        AddQuadFromArrays(helper, s_QuadPositions, color, s_QuadUvs);
        return;
    }
    if (m_FillMethod == ImageFillMethod::Radial90)
    {
        if (RadialCut(s_QuadPositions, s_QuadUvs, m_FillAmount, m_FillClockwise, m_FillOrigin))
            AddQuadFromArrays(helper, s_QuadPositions, color, s_QuadUvs);
        return;
    }
    if (m_FillMethod == ImageFillMethod::Radial180)
    {
        for (int32_t side = 0; side < 2; side++)
        {
            const int32_t even = m_FillOrigin > 1 ? 1 : 0;
            float fx0 = 0.0f, fx1 = 1.0f, fy0 = 0.0f, fy1 = 1.0f;
            if (m_FillOrigin == 0 || m_FillOrigin == 2)
            {
                fx0 = side == even ? 0.0f : 0.5f;
                fx1 = side == even ? 0.5f : 1.0f;
            }
            else
            {
                fy0 = side == even ? 0.5f : 0.0f;
                fy1 = side == even ? 1.0f : 0.5f;
            }
            FillQuarter(s_QuadPositions, s_QuadUvs, d, uv, fx0, fx1, fy0, fy1);
            const float value = m_FillClockwise ? m_FillAmount * 2.0f - static_cast<float>(side)
                                                : m_FillAmount * 2.0f - static_cast<float>(1 - side);
            if (RadialCut(s_QuadPositions, s_QuadUvs, Mathf::ClampUnit(value), m_FillClockwise,
                          (side + m_FillOrigin + 3) % 4))
                AddQuadFromArrays(helper, s_QuadPositions, color, s_QuadUvs);
        }
        return;
    }
    if (m_FillMethod == ImageFillMethod::Radial360)
    {
        for (int32_t quadrant = 0; quadrant < 4; quadrant++)
        {
            const float fx0 = quadrant < 2 ? 0.0f : 0.5f, fx1 = quadrant < 2 ? 0.5f : 1.0f;
            const bool low = quadrant == 0 || quadrant == 3;
            FillQuarter(s_QuadPositions, s_QuadUvs, d, uv, fx0, fx1, low ? 0.0f : 0.5f, low ? 0.5f : 1.0f);
            const int32_t step = (quadrant + m_FillOrigin) % 4;
            const float value = m_FillClockwise ? m_FillAmount * 4.0f - static_cast<float>(step)
                                                : m_FillAmount * 4.0f - static_cast<float>(3 - step);
            if (RadialCut(s_QuadPositions, s_QuadUvs, Mathf::ClampUnit(value), m_FillClockwise, (quadrant + 2) % 4))
                AddQuadFromArrays(helper, s_QuadPositions, color, s_QuadUvs);
        }
    }
}

bool Image::RadialCut(Vector3 (&positions)[4], Vector3 (&uvs)[4], float fill, bool invert, int32_t corner)
{
    if (fill < 0.001f)
        return false;
    if ((corner & 1) == 1)
        invert = !invert;
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::ClampUnit(fill);
    if (invert)
        angle = 1.0f - angle;
    angle *= 1.5707964f;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    RadialCutCorner(positions, cosine, sine, invert, corner);
    RadialCutCorner(uvs, cosine, sine, invert, corner);
    return true;
}

void Image::RadialCutCorner(Vector3 (&a)[4], float c, float s, bool invert, int32_t corner)
{
    const int32_t i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1)
    {
        if (s > c)
        {
            c /= s;
            s = 1.0f;
            if (invert)
            {
                a[i1].x = Mathf::Interpolate(a[i0].x, a[i2].x, c);
                a[i2].x = a[i1].x;
            }
        }
        else if (c > s)
        {
            s /= c;
            c = 1.0f;
            if (!invert)
            {
                a[i2].y = Mathf::Interpolate(a[i0].y, a[i2].y, s);
                a[i3].y = a[i2].y;
            }
        }
        else
            c = s = 1.0f;
        if (!invert)
            a[i3].x = Mathf::Interpolate(a[i0].x, a[i2].x, c);
        else
            a[i1].y = Mathf::Interpolate(a[i0].y, a[i2].y, s);
        return;
    }
    if (c > s)
    {
        s /= c;
        c = 1.0f;
        if (!invert)
        {
            a[i1].y = Mathf::Interpolate(a[i0].y, a[i2].y, s);
            a[i2].y = a[i1].y;
        }
    }
    else if (s > c)
    {
        c /= s;
        s = 1.0f;
        if (invert)
        {
            a[i2].x = Mathf::Interpolate(a[i0].x, a[i2].x, c);
            a[i3].x = a[i2].x;
        }
    }
    else
        c = s = 1.0f;
    if (invert)
        a[i3].y = Mathf::Interpolate(a[i0].y, a[i2].y, s);
    else
        a[i1].x = Mathf::Interpolate(a[i0].x, a[i2].x, c);
}
} // namespace TessalyEngine::UI
