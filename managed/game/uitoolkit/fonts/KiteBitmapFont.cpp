#include "managed/game/uitoolkit/fonts/KiteBitmapFont.h"

#include <string>

#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteBitmapFont, pravix::Object)
{
    using Game::KiteBitmapFont;
    c.Flags(pravix::kTypeSerializable);
}

namespace Game
{
KiteBitmapFont::KiteBitmapFont()
    : glyphs(pravix::New<GlyphList>()),
      glyphTable(pravix::New<pravix::Dictionary<int32_t, pravix::Ref<KiteBitmapGlyph>>>())
{
}

// Font data comes from bundles: a code listed twice keeps its first glyph, with one warning per font,
// rather than making every later lookup fail.
void KiteBitmapFont::BuildGlyphTable()
{
    bool warned = false;
    for (int32_t i = 0; i < glyphs->Count(); i++)
    {
        KiteBitmapGlyph* glyph = (*glyphs)[i].Get();
        if (glyph == nullptr)
            continue;
        if (!glyphTable->ContainsKey(glyph->code))
            glyphTable->Add(glyph->code, glyph);
        else if (!warned)
        {
            warned = true;
            TessalyEngine::Debug::WriteWarning(pravix::String::Concat(
                pravix::String::FromUTF8("Bitmap font lists a character code more than once; the first glyph is "
                                         "kept: "),
                pravix::String::FromUTF8(std::to_string(glyph->code).c_str())));
        }
    }
}

KiteBitmapGlyph* KiteBitmapFont::GetGlyph(int32_t code, bool create)
{
    if (glyphTable->Count() == 0)
        BuildGlyphTable();
    pravix::Ref<KiteBitmapGlyph> found;
    if (glyphTable->TryGetValue(code, found))
        return found.Get();
    if (!create)
        return nullptr;
    auto* glyph = pravix::NewObject<KiteBitmapGlyph>();
    glyph->code = code;
    glyphs->Add(glyph);
    glyphTable->Add(code, glyph);
    return glyph;
}

void KiteBitmapFont::Clear()
{
    glyphTable->Clear();
    glyphs->Clear();
}

void KiteBitmapFont::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    if (!IsValid())
        return;
    for (int32_t i = 0; i < glyphs->Count(); i++)
        if ((*glyphs)[i].Get() != nullptr)
            (*glyphs)[i]->Trim(xMin, yMin, xMax, yMax);
}
} // namespace Game
