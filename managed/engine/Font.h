#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/NamedDelegate.h"
#include "managed/engine/Object.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.FontStyle.
enum FontStyle : int32_t
{
    kFontStyleNormal = 0,
    kFontStyleBold = 1,
    kFontStyleItalic = 2,
    kFontStyleBoldAndItalic = 3,
};

// TessalyEngine.CharacterInfo: one glyph of a font texture, in the layout the native glyph query fills.
// The integer metrics truncate towards zero.
struct CharacterInfo
{
    PRAVIX_VALUE_TYPE(CharacterInfo)

    PRAVIX_FIELD(index, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(uv, pravix::kFieldPublic, Rect);
    PRAVIX_FIELD(vert, pravix::kFieldPublic, Rect);
    PRAVIX_FIELD(width, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(size, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(style, pravix::kFieldPublic, FontStyle) = kFontStyleNormal;
    PRAVIX_FIELD(flipped, pravix::kFieldPublic, bool) = false;

    int32_t GetAdvance() const { return static_cast<int32_t>(width); }
    int32_t GetMinY() const { return static_cast<int32_t>(vert.y + vert.height); }
    int32_t GetMaxY() const { return static_cast<int32_t>(vert.y); }
    int32_t GetMinX() const { return static_cast<int32_t>(vert.x); }
    int32_t GetMaxX() const { return static_cast<int32_t>(vert.x + vert.width); }
    Vector2 GetUVBottomLeftUnFlipped() const { return Vector2(uv.x, uv.y); }
    Vector2 GetUVBottomRightUnFlipped() const { return Vector2(uv.x + uv.width, uv.y); }
    Vector2 GetUVTopRightUnFlipped() const { return Vector2(uv.x + uv.width, uv.y + uv.height); }
    Vector2 GetUVTopLeftUnFlipped() const { return Vector2(uv.x, uv.y + uv.height); }
    Vector2 GetUVBottomLeft() const { return GetUVBottomLeftUnFlipped(); }
    Vector2 GetUVBottomRight() const { return flipped ? GetUVTopLeftUnFlipped() : GetUVBottomRightUnFlipped(); }
    Vector2 GetUVTopRight() const { return GetUVTopRightUnFlipped(); }
    Vector2 GetUVTopLeft() const { return flipped ? GetUVBottomRightUnFlipped() : GetUVTopLeftUnFlipped(); }
};
static_assert(offsetof(CharacterInfo, uv) == 4 && offsetof(CharacterInfo, width) == 36 &&
              offsetof(CharacterInfo, flipped) == 48);

// TessalyEngine.Font: a font asset; a dynamic one renders the glyphs text asks for into its texture and
// tells the texture-rebuilt handlers when that texture starts over.
class Font : public Object
{
    PRAVIX_OBJECT(Font, Object)
public:
    class FontTextureRebuildCallback;
    using TextureRebuiltAction = pravix::Delegate<void(Font*)>;

    Font() = default;

    // The font's material (the engine object; null when none).
    Object* GetMaterial();
    bool HasCharacter(char16_t character);
    pravix::Array<pravix::Ref<pravix::String>>* GetFontNames();
    void RequestCharactersInTexture(pravix::String* characters, int32_t size = 0, FontStyle style = kFontStyleNormal);
    // False, with the record untouched, when the texture lacks the glyph at that size and style.
    bool GetCharacterInfo(char16_t character, CharacterInfo& info, int32_t size = 0,
                          FontStyle style = kFontStyleNormal);
    bool GetDynamic();
    int32_t GetFontSize();

    FontTextureRebuildCallback* GetTextureRebuildCallback() const { return m_FontTextureRebuildCallback.Get(); }
    void SetTextureRebuildCallback(FontTextureRebuildCallback* callback) { m_FontTextureRebuildCallback = callback; }

    // Process-wide and lock-free.
    static void AddTextureRebuilt(TextureRebuiltAction* handler);
    static void RemoveTextureRebuilt(TextureRebuiltAction* handler);
    // The native text system calls it by name after a dynamic font's texture was rebuilt: the static
    // handlers first, then the font's own callback.
    PRAVIX_STATIC_MESSAGE(void, InvokeTextureRebuilt_Internal, Font* font);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_FontTextureRebuildCallback, pravix::kFieldPrivate, pravix::Ref<FontTextureRebuildCallback>);
    static inline pravix::Ref<TextureRebuiltAction> textureRebuilt;
};

using FontTextureRebuildDelegate = NamedDelegate<Font::FontTextureRebuildCallback, void>;

// TessalyEngine.Font/FontTextureRebuildCallback.
class Font::FontTextureRebuildCallback : public FontTextureRebuildDelegate
{
    PRAVIX_OBJECT(FontTextureRebuildCallback, FontTextureRebuildDelegate)
public:
    FontTextureRebuildCallback() = default;
};
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::FontStyle)
