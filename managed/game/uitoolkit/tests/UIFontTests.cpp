#include <gtest/gtest.h>

#include "managed/engine/Shader.h"
#include "managed/game/uitoolkit/tests/KiteTextTestFont.h"
#include "managed/game/uitoolkit/tests/ToolkitShaders.h"

namespace Game
{
namespace
{
using TessalyEngine::Material;

class UIFontTest : public KiteTextTest
{
protected:
    UIFont* Font(const char* name) { return MakeWith<UIFont>(name); }
    Material* MakeMaterial(const char* shader)
    {
        return pravix::New<Material>(TessalyEngine::Shader::Find(pravix::Str(shader))).Get();
    }

    ToolkitShaders shaders{{"Kite/Plain", "Kite/Premultiplied Colored", "Kite/Packed Text"}};
};

TEST_F(UIFontTest, ReplacementsNeverPointAtEachOtherNorCloseALoop)
{
    UIFont* a = Font("a");
    UIFont* b = Font("b");
    UIFont* c = Font("c");
    a->SetReplacement(a);
    EXPECT_EQ(a->GetReplacement(), nullptr);

    a->SetReplacement(b);
    EXPECT_EQ(a->GetBitmapFont(), b->GetBitmapFont()) << "queries go to the end of the chain";
    EXPECT_EQ(a->fontData.Get(), nullptr) << "a forwarder keeps no data of its own";
    b->SetReplacement(a);
    EXPECT_EQ(a->GetReplacement(), nullptr) << "A's link is cleared first";
    EXPECT_EQ(b->GetReplacement(), a);

    a->SetReplacement(c);
    c->SetReplacement(b);
    EXPECT_EQ(c->GetReplacement(), nullptr) << "b -> a -> c -> b would be a loop";
    EXPECT_TRUE(b->LeadsTo(c));
    EXPECT_FALSE(c->LeadsTo(b));
    EXPECT_TRUE(UIFont::AreRelated(c, b));
    EXPECT_FALSE(UIFont::AreRelated(c, nullptr));
}

TEST_F(UIFontTest, FontsOverEngineFontsOfOneNameAreRelated)
{
    UIFont* a = Font("a");
    UIFont* b = Font("b");
    EXPECT_FALSE(UIFont::AreRelated(a, b));
    a->SetEngineFont(EngineFont());
    b->SetEngineFont(EngineFont());
    EXPECT_TRUE(UIFont::AreRelated(a, b));
    EXPECT_TRUE(a->UsesEngineFont());
    EXPECT_TRUE(a->IsUsable());
    EXPECT_EQ(a->GetDefaultSize(), 16);
    a->SetDefaultSize(20);
    EXPECT_EQ(a->GetDefaultSize(), 20);
}

TEST_F(UIFontTest, DefaultsWithoutDataAndTheWholeTextureWithoutAtlas)
{
    UIFont* font = Font("font");
    EXPECT_FALSE(font->IsUsable()) << "no glyphs yet";
    font->GetBitmapFont()->SetPixelSize(12);
    EXPECT_EQ(font->GetDefaultSize(), 12);
    font->SetBitmapFont(nullptr);
    EXPECT_EQ(font->GetTextureWidth(), 1);
    EXPECT_EQ(font->GetTextureHeight(), 1);
    EXPECT_EQ(font->GetDefaultSize(), 16);
    font->SetUvRect(TessalyEngine::Rect(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(font->GetUvRect().x, 0.0f) << "without atlas sprite the whole texture";
    EXPECT_EQ(font->uvRect.x, 0.5f);
}

// Both shader answers are worked out again after every material change.
TEST_F(UIFontTest, ShaderAnswersFollowEveryMaterialChange)
{
    UIFont* font = Font("font");
    EXPECT_FALSE(font->IsPremultipliedAlphaShader());
    font->SetMaterial(MakeMaterial("Kite/Premultiplied Colored"));
    EXPECT_TRUE(font->IsPremultipliedAlphaShader());
    EXPECT_FALSE(font->IsPackedShader());
    font->SetMaterial(MakeMaterial("Kite/Packed Text"));
    EXPECT_FALSE(font->IsPremultipliedAlphaShader());
    EXPECT_TRUE(font->IsPackedShader());
    font->SetMaterial(MakeMaterial("Kite/Plain"));
    EXPECT_FALSE(font->IsPackedShader());
}

// Older callers still reach the chain's end through the deprecated names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST_F(UIFontTest, DeprecatedAccessorsForwardToTheCurrentOnes)
{
    UIFont* end = Font("end");
    UIFont* font = Font("font");
    font->SetReplacement(end);
    end->SetEngineFont(EngineFont());
    font->SetSize(22);
    EXPECT_EQ(end->engineFontSize, 22);
    EXPECT_EQ(font->GetSize(), 22);
    EXPECT_FALSE(font->IsPremultiplied());
    end->SetMaterial(MakeMaterial("Kite/Premultiplied Colored"));
    EXPECT_TRUE(font->IsPremultiplied());
}
#pragma GCC diagnostic pop

TEST_F(UIFontTest, SymbolsMatchOnlyWhereTheirWholeSequenceStandsAndTheirSpriteIsThere)
{
    UIFont* font = Font("font");
    font->DefineSymbol(pravix::Str(":)"), pravix::Str("smile"));
    font->DefineSymbol(pravix::Str(":))"), pravix::Str("laugh"));
    EXPECT_EQ(font->GetSymbolList()->Count(), 2);
    EXPECT_EQ(font->LookupSymbol(pravix::Str(":)"), false)->spriteName->ToUTF8(), "smile");
    EXPECT_TRUE(font->ReferencesSprite(pravix::Str("laugh")));
    EXPECT_FALSE(font->ReferencesSprite(pravix::Str("")));

    pravix::String* text = pravix::Str("ab:)");
    // Without an atlas nothing validates, so nothing matches even where the sequence stands.
    EXPECT_EQ(font->FindSymbol(text, 2, text->Length()), nullptr);
    EXPECT_EQ(font->FindSymbol(text, 3, 100), nullptr) << "a length beyond the text reads nothing past it";

    font->ChangeSymbolSequence(pravix::Str(":)"), pravix::Str(";)"));
    EXPECT_EQ(font->LookupSymbol(pravix::Str(":)"), false), nullptr);
    font->DeleteSymbol(pravix::Str(";)"));
    EXPECT_EQ(font->GetSymbolList()->Count(), 1);
}
} // namespace
} // namespace Game
