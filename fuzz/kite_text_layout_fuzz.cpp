// Lays mutated label text out with the toolkit's text layer: wrapping, measuring, the tail fit, printing,
// the character markers and boxes with their queries, and the caret and selection. The first bytes pick
// the settings (codes, symbols, styles, alignment, wrap width and line limit). Every pass leaves its
// lists in whole quads or boxes and the shared colour stack empty, and every query answers an index
// inside the text.
#include "fuzz/FuzzGameWorld.h"

#include <cstdlib>

#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace
{
using Game::KiteText;

Game::UIFont* s_Font = nullptr;

// Glyphs of printable ASCII with advances 1 to 7, kerned after 'a'; two symbols bound to a sprite of an
// atlas, as if validated against its texture.
void MakeFont()
{
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("fuzzed font"));
    s_Font = holder->AddComponent<Game::UIFont>();
    Game::KiteBitmapFont* data = s_Font->GetBitmapFont();
    data->SetTextureWidth(256);
    data->SetTextureHeight(256);
    for (char16_t code = u' '; code < 127; code++)
    {
        Game::KiteBitmapGlyph* glyph = data->GetGlyph(code, true);
        glyph->x = code;
        glyph->width = 1 + code % 7;
        glyph->height = 16;
        glyph->offsetY = code % 3;
        glyph->advance = 1 + code % 7;
        glyph->channel = code % 16;
        glyph->SetKerning(u'a', -1);
    }
    s_Font->SetAtlas(holder->AddComponent<Game::KiteAtlas>());
    auto* sprite = pravix::NewObject<Game::KiteSpriteData>();
    for (const char* sequence : {":)", ":))"})
    {
        Game::KiteFontSymbol* symbol = s_Font->LookupSymbol(pravix::Str(sequence), true);
        symbol->spriteName = pravix::Str("smile");
        symbol->sprite = sprite;
        symbol->width = 9;
        symbol->height = 12;
        symbol->advance = 10;
        symbol->isValid = true;
    }
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckQuads(KiteText::VertexList* verts, KiteText::TexCoordList* uvs, KiteText::ColorList* cols)
{
    Check(verts->count % 4 == 0 && uvs->count == verts->count && cols->count == verts->count);
    Check(KiteText::colorStack->count == 0);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    MakeFont();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const uint8_t flags = data[0];
    KiteText::bitmapFont = s_Font;
    KiteText::fontSize = 16;
    KiteText::fontScale = (flags & 0x80) != 0 ? 0.5f : 1.0f;
    KiteText::embeddedCodes = (flags & 1) != 0;
    KiteText::symbolMode = static_cast<KiteText::SymbolMode>((flags >> 1) & 3);
    KiteText::alignment = static_cast<KiteText::TextAlignment>(1 + ((flags >> 3) & 3));
    KiteText::gradient = (flags & 0x20) != 0;
    KiteText::premultipliedAlpha = (flags & 0x40) != 0;
    KiteText::spacingX = static_cast<float>(static_cast<int8_t>(data[1] & 0x0f) - 4);
    KiteText::wrapWidth = data[1] >> 2;
    KiteText::alignWidth = 64;
    KiteText::maxLines = data[2] & 7;
    KiteText::wrapHeight = 16 * (1 + (data[2] >> 3));
    KiteText::RefreshSettings();
    pravix::String* text = fuzzgame::Text(data + 4, size - 4);

    pravix::String* wrapped = nullptr;
    KiteText::WrapText(text, wrapped, (data[3] & 1) != 0, (data[3] & 2) != 0, (data[3] & 4) != 0);
    Check(wrapped != nullptr && KiteText::colorStack->count == 0);
    KiteText::MeasureText(text);
    const int32_t tail = KiteText::FitTailOffset(text);
    Check(tail >= 0 && tail <= text->Length() && KiteText::widthScratch->count == 0);

    auto verts = pravix::New<KiteText::VertexList>();
    auto uvs = pravix::New<KiteText::TexCoordList>();
    auto cols = pravix::New<KiteText::ColorList>();
    KiteText::EmitGeometry(wrapped, verts.Get(), uvs.Get(), cols.Get());
    CheckQuads(verts.Get(), uvs.Get(), cols.Get());
    verts->Clear();
    uvs->Clear();
    cols->Clear();
    KiteText::EmitGeometry(text, verts.Get(), uvs.Get(), cols.Get());
    CheckQuads(verts.Get(), uvs.Get(), cols.Get());

    auto markers = pravix::New<KiteText::VertexList>();
    auto indices = pravix::New<KiteText::IndexList>();
    KiteText::EmitBoundaryPoints(text, markers.Get(), indices.Get());
    Check(markers->count == indices->count);
    if (markers->count > 0)
    {
        const int32_t nearest = KiteText::CharacterNearestPosition(markers.Get(), indices.Get(), 5.0f, -20.0f);
        Check(nearest >= 0 && nearest <= text->Length());
    }
    markers->Clear();
    indices->Clear();
    KiteText::EmitCharacterBoxes(text, markers.Get(), indices.Get());
    Check(markers->count == 2 * indices->count);
    const int32_t hit = KiteText::CharacterAtExactPosition(markers.Get(), indices.Get(), 3.0f, -3.0f);
    Check(hit >= 0 && hit <= text->Length());

    auto caret = pravix::New<KiteText::VertexList>();
    auto highlight = pravix::New<KiteText::VertexList>();
    const int32_t start = data[3] >> 4;
    const int32_t end = data[2] % 23;
    KiteText::EmitCaretAndHighlight(text, start, end, caret.Get(), highlight.Get());
    Check(caret->count % 4 == 0 && caret->count <= 4 && highlight->count % 4 == 0);
    KiteText::codeAlpha = 1.0f;
    return 0;
}
