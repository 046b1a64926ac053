#pragma once
#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/fonts/KiteBitmapFont.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"

namespace Game
{
// A font of lower-case letters and spaces, each 4 units wide and as high as its lines.
inline UIFont* LetterFont(int32_t lineHeight = 8)
{
    auto* font = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Font"))->AddComponent<UIFont>();
    KiteBitmapFont* data = font->GetBitmapFont();
    data->SetPixelSize(lineHeight);
    data->SetTextureWidth(256);
    data->SetTextureHeight(64);
    int32_t x = 0;
    for (char16_t code = u'a'; code <= u'z' + 1; code++, x += 4)
    {
        KiteBitmapGlyph* glyph = data->GetGlyph(code > u'z' ? u' ' : code, true);
        glyph->x = x;
        glyph->width = glyph->advance = 4;
        glyph->height = lineHeight;
    }
    return font;
}
} // namespace Game
