#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Shader.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/tests/ToolkitShaders.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
namespace
{
using TessalyEngine::Material;
using TessalyEngine::Rect;

pravix::String* S(const char* text)
{
    return pravix::String::FromUTF8(text);
}

class KiteAtlasTest : public UiToolkitTest
{
protected:
    KiteAtlas* MakeAtlas(const char* name, std::vector<const char*> sprites = {})
    {
        auto* atlas = MakeWith<KiteAtlas>(name);
        for (const char* sprite : sprites)
            Add(atlas, sprite);
        return atlas;
    }
    static KiteSpriteData* Add(KiteAtlas* atlas, const char* name)
    {
        auto* sprite = pravix::NewObject<KiteSpriteData>();
        sprite->name = S(name);
        atlas->spriteList->Add(sprite);
        return sprite;
    }
    // The stand-in shaders declare no texture properties, so these materials have no main texture.
    Material* MakeMaterial(const char* shader)
    {
        return pravix::New<Material>(TessalyEngine::Shader::Find(S(shader))).Get();
    }
    static std::vector<std::string> Names(KiteAtlas::NameList* names)
    {
        std::vector<std::string> result;
        for (int32_t i = 0; i < names->count; i++)
            result.push_back(names->GetAt(i)->ToUTF8());
        return result;
    }

    ToolkitShaders shaders{{"Kite/Plain", "Kite/Premultiplied Colored"}};
};

TEST_F(KiteAtlasTest, FindSpriteKeepsTheLaterDuplicateAndFollowsChangesToTheList)
{
    KiteAtlas* atlas = MakeAtlas("atlas", {"a", "b"});
    KiteSpriteData* later = Add(atlas, "a");
    EXPECT_EQ(atlas->FindSprite(S("a")), later);
    EXPECT_EQ(atlas->FindSprite(S("")), nullptr);
    EXPECT_EQ(atlas->FindSprite(nullptr), nullptr);

    // Renamed in place: the count still matches, so only the scan can find the new name.
    KiteSpriteData* b = atlas->FindSprite(S("b"));
    b->name = S("renamed");
    EXPECT_EQ(atlas->FindSprite(S("renamed")), b);
    EXPECT_EQ(atlas->FindSprite(S("b")), nullptr);

    // Shortened and refilled to the same count: "renamed" is indexed beyond the new list.
    atlas->spriteList->Clear();
    KiteSpriteData* fresh = Add(atlas, "renamed");
    Add(atlas, "x");
    Add(atlas, "y");
    EXPECT_EQ(atlas->FindSprite(S("renamed")), fresh);
    EXPECT_EQ(atlas->FindSprite(S("y"))->name->ToUTF8(), "y");
}

TEST_F(KiteAtlasTest, ReplacementsActForTheAtlasAndNeverLoop)
{
    KiteAtlas* a = MakeAtlas("a", {"only-a"});
    KiteAtlas* b = MakeAtlas("b", {"only-b"});
    KiteAtlas* c = MakeAtlas("c", {"only-c"});
    Material* own = MakeMaterial("Kite/Plain");
    Material* replacing = MakeMaterial("Kite/Plain");
    a->material = own;
    c->material = replacing;

    a->SetReplacement(a);
    EXPECT_EQ(a->GetReplacement(), nullptr);

    a->SetReplacement(b);
    EXPECT_EQ(a->material.Get(), nullptr);
    b->SetReplacement(a); // mutual: a's link is broken first
    EXPECT_EQ(a->GetReplacement(), nullptr);
    EXPECT_EQ(b->GetReplacement(), a);

    a->SetReplacement(c);
    EXPECT_EQ(b->FindSprite(S("only-c"))->name->ToUTF8(), "only-c");
    EXPECT_EQ(b->FindSprite(S("only-b")), nullptr);
    EXPECT_EQ(b->GetMaterial(), replacing);
    EXPECT_TRUE(KiteAtlas::CheckIfRelated(c, b));
    EXPECT_FALSE(KiteAtlas::CheckIfRelated(c, MakeAtlas("d")));

    c->SetReplacement(b); // b → a → c → b would close a loop
    EXPECT_EQ(c->GetReplacement(), nullptr);

    // A destroyed replacement counts as none.
    KiteAtlas* e = MakeAtlas("e", {"only-e"});
    KiteAtlas* gone = MakeAtlas("gone", {"only-gone"});
    e->SetReplacement(gone);
    TessalyEngine::Object::DestroyImmediate(gone);
    EXPECT_EQ(e->FindSprite(S("only-e"))->name->ToUTF8(), "only-e");

    // A loop read from data is cut: every walk still ends.
    c->replacement = b;
    EXPECT_EQ(b->FindSprite(S("missing")), nullptr);
    EXPECT_EQ(b->GetSpriteNames()->count, 1);
    EXPECT_TRUE(KiteAtlas::CheckIfRelated(a, c));
}

TEST_F(KiteAtlasTest, PixelSizeStaysInRange)
{
    KiteAtlas* atlas = MakeAtlas("atlas");
    const std::pair<float, float> cases[] = {{10.0f, 4.0f}, {0.1f, 0.25f}, {1.5f, 1.5f}};
    for (auto [given, stored] : cases)
    {
        atlas->SetPixelSize(given);
        EXPECT_EQ(atlas->GetPixelSize(), stored) << given;
    }
}

TEST_F(KiteAtlasTest, PremultipliedAlphaIsReadFromEveryMaterialsShader)
{
    KiteAtlas* atlas = MakeAtlas("atlas");
    EXPECT_FALSE(atlas->IsPremultipliedAlpha());
    atlas->SetMaterial(MakeMaterial("Kite/Premultiplied Colored"));
    EXPECT_TRUE(atlas->IsPremultipliedAlpha());
    atlas->SetMaterial(MakeMaterial("Kite/Plain"));
    EXPECT_FALSE(atlas->IsPremultipliedAlpha());
    EXPECT_EQ(atlas->GetTexture(), nullptr);
}

TEST_F(KiteAtlasTest, LegacySpritesConvertOnceFromTextureCoordinatesOrPixels)
{
    struct Case
    {
        int32_t units;
        Rect outer, inner;
        int32_t x, y, width, height, borderLeft, borderTop, paddingLeft, paddingBottom;
    };
    const Case cases[] = {
        // Texture coordinates of the 512 square taken without a texture, y counted from the top.
        {KiteAtlas::kLegacyTexCoords,
         {0.5f, 0.5f, 0.25f, 0.5f},
         {0.5f, 0.5f, 0.25f, 0.5f},
         256,
         0,
         128,
         256,
         0,
         0,
         13,
         51},
        {KiteAtlas::kLegacyPixels, {10, 20, 30, 40}, {14, 22, 20, 30}, 10, 20, 30, 40, 4, 2, 3, 8},
    };
    for (const Case& c : cases)
    {
        KiteAtlas* atlas = MakeAtlas("legacy");
        atlas->legacyCoordinates = c.units;
        auto* legacy = pravix::NewObject<KiteAtlas::LegacySprite>();
        legacy->name = S("old");
        legacy->outer = c.outer;
        legacy->inner = c.inner;
        legacy->paddingLeft = 0.1f;
        legacy->paddingBottom = 0.2f;
        atlas->legacySprites->Add(legacy);
        EXPECT_FALSE(atlas->UpgradeLegacySprites()) << "no material";
        atlas->material = MakeMaterial("Kite/Plain");

        KiteSpriteData* sprite = atlas->FindSprite(S("old"));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->x, c.x);
        EXPECT_EQ(sprite->y, c.y);
        EXPECT_EQ(sprite->width, c.width);
        EXPECT_EQ(sprite->height, c.height);
        EXPECT_EQ(sprite->borderLeft, c.borderLeft);
        EXPECT_EQ(sprite->borderTop, c.borderTop);
        EXPECT_EQ(sprite->paddingLeft, c.paddingLeft);
        EXPECT_EQ(sprite->paddingBottom, c.paddingBottom);
        EXPECT_EQ(atlas->legacySprites->Count(), 0);
        EXPECT_FALSE(atlas->UpgradeLegacySprites());
    }
}

TEST_F(KiteAtlasTest, SortingOrdersOwnSpritesByNameAndKeepsLookupsRight)
{
    KiteAtlas* end = MakeAtlas("end", {"z"});
    KiteAtlas* atlas = MakeAtlas("atlas", {"icon10", "Button", "icon2", "button", "arrow_up", "9patch"});
    KiteSpriteData* icon = atlas->FindSprite(S("icon2"));
    atlas->SetReplacement(end);
    atlas->SortAlphabetically();
    EXPECT_EQ(Names(end->GetSpriteNames()), (std::vector<std::string>{"z"})) << "only its own list";
    atlas->SetReplacement(nullptr);
    EXPECT_EQ(Names(atlas->GetSpriteNames()),
              (std::vector<std::string>{"9patch", "arrow_up", "button", "Button", "icon10", "icon2"}));
    EXPECT_EQ(atlas->FindSprite(S("icon2")), icon) << "same count, moved records: the index is rebuilt";

    KiteSpriteData* nameless = Add(atlas, "x");
    nameless->name = nullptr;
    atlas->spriteList->Add(nullptr);
    atlas->SortAlphabetically();
    EXPECT_EQ((*atlas->spriteList)[0].Get(), nameless) << "no name and no record tie, in list order";
    EXPECT_EQ((*atlas->spriteList)[1].Get(), nullptr);
    EXPECT_EQ((*atlas->spriteList)[2]->name->ToUTF8(), "9patch");
}

TEST_F(KiteAtlasTest, NamesMatchExactlyOrByAllTheirWords)
{
    KiteAtlas* atlas = MakeAtlas("atlas", {"Button Red", "red-button-small", "button blue", "red", ""});
    Add(atlas, "Red Buttons");
    EXPECT_EQ(Names(atlas->GetSpriteNames(S("button red"))),
              (std::vector<std::string>{"Button Red"})); // equal in any case wins alone
    EXPECT_EQ(Names(atlas->GetSpriteNames(S("BUTTON  red "))),
              (std::vector<std::string>{"Button Red", "red-button-small", "Red Buttons"}));
    EXPECT_EQ(Names(atlas->GetSpriteNames(S("   "))).size(), 5u);
    EXPECT_EQ(Names(atlas->GetSpriteNames(nullptr)).size(), 5u);
    EXPECT_TRUE(Names(atlas->GetSpriteNames(S("green"))).empty());

    EXPECT_EQ(atlas->GetRandomSpriteName(S("red"))->ToUTF8(), "red");
    EXPECT_EQ(atlas->GetRandomSpriteName(S("button"))->ToUTF8(), "button blue");
    EXPECT_EQ(atlas->GetRandomSpriteName(S("none")), nullptr);
}
} // namespace
} // namespace Game
