#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Rect.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"

namespace Game
{
class KiteAtlas;

// A character sequence drawn as an atlas sprite instead of glyphs. Validation binds the sprite once and
// is remembered until Invalidate; a failed validation is tried again next time.
class KiteFontSymbol : public pravix::Object
{
    PRAVIX_OBJECT(KiteFontSymbol, pravix::Object)
public:
    KiteFontSymbol() = default;

    int32_t GetLength();
    int32_t GetOffsetX() const { return offsetX; }
    int32_t GetOffsetY() const { return offsetY; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    int32_t GetAdvance() const { return advance; }
    TessalyEngine::Rect GetUvRect() const { return uvRect; }
    void Invalidate() { isValid = false; }
    // Never raises: a missing atlas, name, sprite or texture gives false.
    bool Validate(KiteAtlas* atlas);

    PRAVIX_FIELD(sequence, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(spriteName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(sprite, pravix::kFieldPrivate, pravix::Ref<KiteSpriteData>);
    PRAVIX_FIELD(isValid, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(length, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(offsetX, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(offsetY, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(width, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(height, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(advance, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(uvRect, pravix::kFieldPrivate, TessalyEngine::Rect);
};
} // namespace Game
