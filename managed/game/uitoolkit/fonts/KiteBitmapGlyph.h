#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"

namespace Game
{
// One character of a bitmap font: its rectangle in the font image, where it is drawn from the pen, how
// far the pen moves, the colour channel that holds it, and its kerning after earlier characters.
class KiteBitmapGlyph : public pravix::Object
{
    PRAVIX_OBJECT(KiteBitmapGlyph, pravix::Object)
public:
    KiteBitmapGlyph() = default;

    // 0 for the code 0 and for a code without a pair.
    int32_t GetKerning(int32_t previous);
    void SetKerning(int32_t previous, int32_t amount);
    // Clips the rectangle to the region while the glyph keeps its place on the pen line.
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

    PRAVIX_FIELD(code, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(x, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(y, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(width, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(height, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(offsetX, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(offsetY, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(advance, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(channel, pravix::kFieldPublic, int32_t) = 0;
    // Pairs stored flat: the previous character's code, then the amount.
    PRAVIX_FIELD(kerning, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
};
} // namespace Game
