#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/uitoolkit/fonts/KiteBitmapGlyph.h"

namespace Game
{
// A bitmap font's data: its nominal size, the size of the image its glyph rectangles refer to, the atlas
// sprite holding that image, and its glyphs. The glyph table is built from the list on the first lookup
// and never again while it holds anything, so glyphs are added through GetGlyph (code, true).
class KiteBitmapFont : public pravix::Object
{
    PRAVIX_OBJECT(KiteBitmapFont, pravix::Object)
public:
    using GlyphList = pravix::List<pravix::Ref<KiteBitmapGlyph>>;

    KiteBitmapFont();

    int32_t GetPixelSize() const { return pixelSize; }
    void SetPixelSize(int32_t value) { pixelSize = value; }
    int32_t GetBaseOffset() const { return baseOffset; }
    void SetBaseOffset(int32_t value) { baseOffset = value; }
    int32_t GetTextureWidth() const { return textureWidth; }
    void SetTextureWidth(int32_t value) { textureWidth = value; }
    int32_t GetTextureHeight() const { return textureHeight; }
    void SetTextureHeight(int32_t value) { textureHeight = value; }
    pravix::String* GetSpriteName() const { return spriteName.Get(); }
    void SetSpriteName(pravix::String* value) { spriteName = value; }
    GlyphList* GetGlyphList() const { return glyphs.Get(); }

    bool IsValid() const { return glyphs->Count() > 0; }
    int32_t GlyphCount() const { return IsValid() ? glyphs->Count() : 0; }
    KiteBitmapGlyph* GetGlyph(int32_t code) { return GetGlyph(code, false); }
    // A missing code with create gets a zeroed glyph, kept in the list and the table.
    KiteBitmapGlyph* GetGlyph(int32_t code, bool create);
    void Clear();
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

    PRAVIX_FIELD(pixelSize, pravix::kFieldPublic, int32_t) = 16;
    PRAVIX_FIELD(baseOffset, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(textureWidth, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(textureHeight, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(spriteName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(glyphs, pravix::kFieldPublic, pravix::Ref<GlyphList>);
    PRAVIX_FIELD(glyphTable, pravix::kFieldPrivate,
                 pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<KiteBitmapGlyph>>>);

private:
    void BuildGlyphTable();
};
} // namespace Game
