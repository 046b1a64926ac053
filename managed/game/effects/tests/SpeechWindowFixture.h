#pragma once
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/fonts/KiteBitmapFont.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"

namespace Game::speechwindowfixture
{
inline TessalyEngine::GameObject* Child(TessalyEngine::GameObject* parent, const char* name)
{
    auto* child = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
    child->GetTransform()->SetParent(parent->GetTransform());
    return child;
}

// A font of lower-case letters and spaces, each 4 units wide and 8 high.
inline UIFont* LetterFont()
{
    auto* font = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Font"))->AddComponent<UIFont>();
    KiteBitmapFont* data = font->GetBitmapFont();
    data->SetPixelSize(8);
    data->SetTextureWidth(256);
    data->SetTextureHeight(64);
    int32_t x = 0;
    for (char16_t code = u'a'; code <= u'z' + 1; code++, x += 4)
    {
        KiteBitmapGlyph* glyph = data->GetGlyph(code > u'z' ? u' ' : code, true);
        glyph->x = x;
        glyph->width = glyph->advance = 4;
        glyph->height = 8;
    }
    return font;
}
} // namespace Game::speechwindowfixture
