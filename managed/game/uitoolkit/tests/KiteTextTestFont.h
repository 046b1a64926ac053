#pragma once
#include <cstdint>

#include "managed/engine/Font.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
// Text layout tests: the text layer's settings back at their defaults before and after each test, a
// bitmap font of known glyph boxes and the engine's built-in dynamic font.
class KiteTextTest : public UiToolkitTest
{
protected:
    KiteTextTest();
    ~KiteTextTest() override;

    // A font whose glyphs for the codes are advance wide, sit at offset (0, 0) and are fontSize high,
    // laid left to right in a 256 x 64 texture; '.' and ' ' are always among them.
    UIFont* MakeBitmapFont(const char16_t* codes, int32_t advance, int32_t fontSize = 16);
    static KiteBitmapGlyph* AddGlyph(UIFont* font, char16_t code, int32_t x, int32_t y, int32_t width, int32_t height,
                                     int32_t advance);
    // A symbol drawn from a sprite of the font's atlas (made when missing), bound as if validated against
    // the atlas texture: the test shaders have none.
    KiteFontSymbol* AddBoundSymbol(UIFont* font, const char* sequence, int32_t width, int32_t height, int32_t advance);
    // The built-in dynamic font ("Arial.ttf" from the build's font file).
    static TessalyEngine::Font* EngineFont();
    static void ResetTextSettings();
    // Sets the bitmap font (or the dynamic one) and refreshes the derived values.
    static void UseFont(UIFont* font, TessalyEngine::Font* dynamic = nullptr);
};
} // namespace Game
