#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Bindings/FontBindings.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Pravix/TextRenderingManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"
#include "managed/engine/Font.h"

namespace
{
using GlyphInfo = TessalyEngine::CharacterInfo;
using ManagedFont = TessalyEngine::Font;

class FontApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        TextRendering::Font::SetTextureRebuiltCallback(nullptr);
        EngineApiTest::TearDown();
    }
};

struct Order
{
    static inline std::string calls;
    static void Static(ManagedFont* font) { calls += font != nullptr ? "static " : "null "; }
    static void Own() { calls += "own "; }
};
} // namespace

// A glyph asked for is in the texture with FreeType's advance; one the face lacks gives false and leaves
// the record as it was.
TEST_F(FontApi, GlyphsAskedForCarryFreeTypesAdvance)
{
    fonttests::OwnedFont native = fonttests::NewFont();
    auto* font = static_cast<ManagedFont*>(GetOrCreateManagedWrapper(native.get()));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->GetDynamic());
    EXPECT_TRUE(font->HasCharacter(u'A'));
    ASSERT_GE(font->GetFontNames()->Length(), 1);

    font->RequestCharactersInTexture(pravix::Str("A"), 24, TessalyEngine::kFontStyleNormal);
    GlyphInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(u'A', info, 24, TessalyEngine::kFontStyleNormal));
    const FreeTypeReference reference = RenderWithFreeType(TESSALY_TEST_FONT, 'A', 24, kStyleNormal);
    EXPECT_FLOAT_EQ(reference.advance, info.width);
    EXPECT_EQ(static_cast<int32_t>(u'A'), info.index);
    EXPECT_EQ(24, info.size);

    GlyphInfo untouched;
    untouched.index = 77;
    untouched.width = 3.5f;
    EXPECT_FALSE(font->GetCharacterInfo(u'B', untouched, 24, TessalyEngine::kFontStyleNormal)) << "never asked for";
    EXPECT_FALSE(font->GetCharacterInfo(u'\uE123', untouched, 24, TessalyEngine::kFontStyleNormal));
    EXPECT_EQ(77, untouched.index);
    EXPECT_EQ(3.5f, untouched.width);
}

// The metrics of a glyph record, truncated towards zero; a flipped glyph swaps two uv corners.
TEST_F(FontApi, CharacterInfoAccessors)
{
    GlyphInfo info;
    info.vert = TessalyEngine::Rect(1.0f, -2.0f, 8.0f, 10.0f);
    info.width = 7.9f;
    info.uv = TessalyEngine::Rect(0.25f, 0.5f, 0.125f, 0.25f);
    EXPECT_EQ(8, info.GetMinY());
    EXPECT_EQ(-2, info.GetMaxY());
    EXPECT_EQ(1, info.GetMinX());
    EXPECT_EQ(9, info.GetMaxX());
    EXPECT_EQ(7, info.GetAdvance());
    EXPECT_EQ(0.375f, info.GetUVBottomRight().x);
    info.flipped = true;
    EXPECT_EQ(0.25f, info.GetUVBottomRight().x);
    EXPECT_EQ(0.75f, info.GetUVBottomRight().y);
    EXPECT_EQ(0.375f, info.GetUVTopLeft().x);
}

// A rebuilt texture reaches the static handlers before the font's own callback, by name through the text
// table, once the seam is filled.
TEST_F(FontApi, TheStaticRebuiltHandlerRunsBeforeTheFontsOwn)
{
    InstallFontTextureRebuiltCallback();
    BuildTextRenderingManagedTypeTable();
    EXPECT_TRUE(GetTextRenderingManagedTypeTable().fontInvokeTextureRebuilt);
    fonttests::OwnedFont native = fonttests::NewFont();
    auto* font = static_cast<ManagedFont*>(GetOrCreateManagedWrapper(native.get()));
    auto* handler = ManagedFont::TextureRebuiltAction::Create(&Order::Static);
    ManagedFont::AddTextureRebuilt(handler);
    font->SetTextureRebuildCallback(ManagedFont::FontTextureRebuildCallback::Create(&Order::Own));
    Order::calls.clear();

    native->ResetDynamicTexture();
    EXPECT_EQ("static own ", Order::calls);

    ManagedFont::RemoveTextureRebuilt(handler);
    Order::calls.clear();
    native->ResetDynamicTexture();
    EXPECT_EQ("own ", Order::calls);
    EXPECT_EQ("NullReferenceException", ManagedOutcome(
                                            []
                                            {
                                                ManagedFont::InvokeTextureRebuilt_Internal(nullptr);
                                                return std::string("returned");
                                            })
                                            .substr(0, 22));
}
