#include "Runtime/IMGUI/Drawing/GUIStyleDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/GUILayer/GUIQuadGeometry.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/Drawing/GUIQuadGrid.h"
#include "Runtime/IMGUI/Drawing/GUIStyleLayout.h"
#include "Runtime/IMGUI/Events/GUIState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/TextRendering/Font.h"

namespace guistyledrawdetail
{
constexpr const char* kGUITextShaderName = "Hidden/Internal-GUIText";
constexpr int32_t kClipText = 1;

// By instance id, so that a destroyed material is made again.
int32_t s_TextMaterial = 0;

// Where the innermost clip's (0, 0) lies on the display and what it leaves visible; outside a pass the
// display's own coordinates, unclipped.
struct ClipSpace
{
    Vector2f origin;
    Rectf visible;
};

ClipSpace ClipSpaceOf(const GUIState& state)
{
    if (const GUIClip* clip = state.GetClipStack().GetTopClip())
        return ClipSpace{clip->origin, clip->visibleRect};
    const float huge = std::numeric_limits<float>::max() / 4.0f;
    return ClipSpace{Vector2f(0.0f, 0.0f), Rectf(-huge, -huge, 2.0f * huge, 2.0f * huge)};
}

Rectf Intersect(const Rectf& a, const Rectf& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return Rectf(left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f));
}

ColorRGBAf Times(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Glyph quads one by one, each cut to the clip; glyphs start on whole pixels so that their texels land on
// pixels.
void DrawText(const GUIStyle& style, const Rectf& position, const GUIContent& content, const ColorRGBAf& color,
              const Rectf& clip)
{
    if (content.m_Text.empty() || style.m_ImagePosition == GUIStyleLayout::kImageOnly)
        return;
    Material* material = GetGUITextMaterial();
    const GUIStyleLayout layout(style);
    TextRendering::Font* font = layout.GetFont();
    if (material == nullptr || font == nullptr)
        return;
    Rectf area;
    const auto& vertices = layout.LayOutAt(position, content, area).GetVertices();
    Texture2D* texture = font->GetTexture();
    if (texture == nullptr)
        return;
    const Rectf cut = style.m_TextClipping == kClipText ? Intersect(clip, position) : clip;
    const ColorRGBA32 bytes = GUIColorBytes(color);
    for (size_t q = 0; q + 3 < vertices.size(); q += 4)
    {
        const auto& topLeft = vertices[q];
        const auto& bottomRight = vertices[q + 2];
        const float width = bottomRight.position.x - topLeft.position.x;
        const float height = topLeft.position.y - bottomRight.position.y;
        if (width == 0.0f || height == 0.0f)
            continue;
        // The generator's y runs up from the area's top.
        const Rectf rect(std::floor(area.x + topLeft.position.x + 0.5f), std::floor(area.y - topLeft.position.y + 0.5f),
                         width, height);
        const Rectf uv(topLeft.uv0.x, bottomRight.uv0.y, bottomRight.uv0.x - topLeft.uv0.x,
                       topLeft.uv0.y - bottomRight.uv0.y);
        GUIQuadGrid grid = MakeGUIQuadGrid(rect, uv);
        if (ClipGUIQuadGrid(grid, cut))
            DrawGUIQuadGrid(grid, *texture, bytes, *material);
    }
}
// The content's image where the style places it, tinted like the text and cut as the text is.
void DrawImage(const GUIStyle& style, const Rectf& position, const GUIContent& content, const ColorRGBAf& color,
               const Rectf& clip)
{
    Texture* image = PPtr<Texture>(content.m_Image).Dereference();
    Material* material = GetGUITextureMaterial();
    if (image == nullptr || material == nullptr)
        return;
    const Rectf rect = GUIStyleLayout(style).PlaceContent(position, content).image;
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    float tw = 1.0f, th = 1.0f;
    image->GetTexelSize(&tw, &th);
    GUIQuadGrid grid =
        MakeGUIQuadGrid(Rectf(std::floor(rect.x + 0.5f), std::floor(rect.y + 0.5f), rect.width, rect.height),
                        Rectf(0.0f, 0.0f, tw * float(image->GetWidth()), th * float(image->GetHeight())));
    const Rectf cut = style.m_TextClipping == kClipText ? Intersect(clip, position) : clip;
    if (!ClipGUIQuadGrid(grid, cut))
        return;
    // The GUI texture shader doubles the vertex colour.
    DrawGUIQuadGrid(grid, *image,
                    GUIColorBytes(ColorRGBAf(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f)),
                    *material);
}

// A flat rectangle of the colour, cut to the clip.
void DrawSolid(const Rectf& rect, const ColorRGBAf& color, const Rectf& clip)
{
    Material* material = GetGUITextureMaterial();
    Texture2D* white = GetBuiltinWhiteTexture();
    if (material == nullptr || white == nullptr)
        return;
    GUIQuadGrid grid =
        MakeGUIQuadGrid(Rectf(std::floor(rect.x + 0.5f), std::floor(rect.y + 0.5f), rect.width, rect.height),
                        Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    if (!ClipGUIQuadGrid(grid, clip))
        return;
    // The GUI texture shader doubles the vertex colour.
    DrawGUIQuadGrid(grid, *white,
                    GUIColorBytes(ColorRGBAf(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f)),
                    *material);
}

Rectf Placed(const ClipSpace& space, const Rectf& position)
{
    return Rectf(position.x + space.origin.x, position.y + space.origin.y, position.width, position.height);
}

void DrawCursorAt(const GUIStyle& style, const Rectf& placed, const GUIContent& content, int32_t index,
                  const ColorRGBAf& color, const Rectf& clip)
{
    const GUIStyleLayout layout(style);
    const Vector2f at = layout.GetCursorPixelPosition(placed, content, index);
    DrawSolid(Rectf(at.x, at.y, 1.0f, layout.GetLineHeight()), color, clip);
}

// Behind each selected character, a line high and as wide as the character; a composition is underlined
// instead.
void DrawSelection(const GUIStyle& style, const Rectf& placed, const GUIContent& content, int32_t first, int32_t last,
                   const ColorRGBAf& color, bool asComposition, const Rectf& clip)
{
    const auto length = static_cast<int32_t>(content.m_Text.size());
    const int32_t from = std::clamp(std::min(first, last), 0, length);
    const int32_t to = std::clamp(std::max(first, last), 0, length);
    if (from == to)
        return;
    const GUIStyleLayout layout(style);
    const float lineHeight = layout.GetLineHeight();
    Rectf area;
    const auto characters = layout.LayOutAt(placed, content, area).GetCharacters();
    for (int32_t i = from; i < to && i < static_cast<int32_t>(characters.size()); ++i)
    {
        const TextCharacter& c = characters[size_t(i)];
        const float top = area.y - c.cursorPos.y;
        const Rectf rect = asComposition ? Rectf(area.x + c.cursorPos.x, top + lineHeight - 1.0f, c.charWidth, 1.0f)
                                         : Rectf(area.x + c.cursorPos.x, top, c.charWidth, lineHeight);
        DrawSolid(rect, color, clip);
    }
}
} // namespace guistyledrawdetail

namespace gsdd = guistyledrawdetail;

Material* GetGUITextMaterial()
{
    if (Material* material = PPtr<Material>(gsdd::s_TextMaterial).Dereference())
        return material;
    const ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(gsdd::kGUITextShaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateFromShader(*shader, Material::kBuiltinHideFlags);
    gsdd::s_TextMaterial = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void ClearGUITextMaterial()
{
    gsdd::s_TextMaterial = 0;
}

bool GUIRectContains(const Rectf& rect, const Vector2f& point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

GUIControlFlags GUIControlFlagsFor(const GUIState& state, const Rectf& position, int32_t controlID, bool on)
{
    const InputEvent* event = state.GetCurrentEvent();
    const bool mouseOver = event != nullptr && GUIRectContains(position, event->mousePosition);
    GUIControlFlags flags;
    flags.isActive = state.hotControl == controlID;
    flags.isHover = mouseOver && (state.hotControl == 0 || flags.isActive);
    flags.on = on;
    flags.hasKeyboardFocus = state.keyboardControl == controlID;
    return flags;
}

void DrawGUIStyle(const GUIState& state, const GUIStyle& style, const Rectf& position, const GUIContent& content,
                  const GUIControlFlags& flags)
{
    const gsdd::ClipSpace space = gsdd::ClipSpaceOf(state);
    const Rectf placed = gsdd::Placed(space, position);
    DrawGUIStyleBackground(style, placed, flags, state.color, &space.visible);
    const GUIStyleState& drawn = SelectGUIStyleState(style, flags);
    const ColorRGBAf color = gsdd::Times(drawn.m_TextColor, state.color);
    gsdd::DrawImage(style, placed, content, color, space.visible);
    gsdd::DrawText(style, placed, content, color, space.visible);
}

void DrawGUIStyleCursor(const GUIState& state, const GUIStyle& style, const Rectf& position, const GUIContent& content,
                        int32_t index, const ColorRGBAf& color)
{
    const gsdd::ClipSpace space = gsdd::ClipSpaceOf(state);
    gsdd::DrawCursorAt(style, gsdd::Placed(space, position), content, index, gsdd::Times(color, state.color),
                       space.visible);
}

void DrawGUIStyleWithTextSelection(const GUIState& state, const GUIStyle& style, const Rectf& position,
                                   const GUIContent& content, const GUITextSelection& selection,
                                   const GUIControlFlags& flags)
{
    const gsdd::ClipSpace space = gsdd::ClipSpaceOf(state);
    const Rectf placed = gsdd::Placed(space, position);
    DrawGUIStyleBackground(style, placed, flags, state.color, &space.visible);
    gsdd::DrawSelection(style, placed, content, selection.first, selection.last,
                        gsdd::Times(selection.selectionColor, state.color), selection.asComposition, space.visible);
    const GUIStyleState& drawn = SelectGUIStyleState(style, flags);
    const ColorRGBAf color = gsdd::Times(drawn.m_TextColor, state.color);
    gsdd::DrawImage(style, placed, content, color, space.visible);
    gsdd::DrawText(style, placed, content, color, space.visible);
    if (flags.hasKeyboardFocus)
        gsdd::DrawCursorAt(style, placed, content, selection.last, gsdd::Times(selection.cursorColor, state.color),
                           space.visible);
}
