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

    int32_t code = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t advance = 0;
    int32_t channel = 0;
    // Pairs stored flat: the previous character's code, then the amount.
    pravix::Ref<pravix::List<int32_t>> kerning;
};
} // namespace Game
