#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/KindFourItem.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

// Items saved and restored through the fixture's catalogue: "Blade" (equipment of the Scout) and "Herb".
class ItemSaveTexts : public ServicesTest
{
protected:
    ItemSaveTexts()
    {
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize(10);
    }

    // A copy named as the profile names its items.
    static GameItem* Copy(const char* displayName)
    {
        GameItem* prefab = ItemCatalog::Instance()->GetItem(Str(displayName));
        auto* copy =
            pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(prefab->GetGameObject()));
        copy->SetName(prefab->GetGameObject()->GetName());
        return copy->GetComponent<GameItem>();
    }

    static std::vector<int32_t> Kinds(GameItem* item)
    {
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < item->extraStatKinds->Count(); i++)
            kinds.push_back((*item->extraStatKinds)[i]);
        return kinds;
    }
};

TEST_F(ItemSaveTexts, ANewItemSavesInFourPartsAndEveryPartRestores)
{
    GameItem* herb = Copy("Supply-Herb");
    EXPECT_EQ("Supply-Herb+remaining:10+owner:-1+level:1", herb->ToSaveText()->ToUTF8());

    for (const char* locale : {"de_DE.UTF-8", "C"})
    {
        pravix::CultureInfo::SetCurrentCulture(pravix::CultureInfo::FromLocaleName(locale));
        GameItem* blade = Copy("Equipment-Scout-Blade");
        blade->remaining = 3;
        blade->ownerIndex = 2;
        blade->level = 4;
        for (int32_t kind : {0, 4, 3})
            blade->extraStatKinds->Add(kind);
        blade->rolledStats->pointsB = 5;
        blade->rolledStats->rateA = 0.25f;
        pravix::String* text = blade->ToSaveText();
        EXPECT_EQ("Equipment-Scout-Blade+remaining:3+owner:2+level:4+kinds:pointsA:pointsB:reach+rolled:pointsB@5,"
                  "rateA@0.25,",
                  text->ToUTF8());
        GameItem* restored = GameItem::FromSaveText(text);
        pravix::CultureInfo::SetCurrentCulture(nullptr);
        ASSERT_NE(nullptr, restored) << locale;
        EXPECT_EQ("Blade", restored->GetGameObject()->GetName()->ToUTF8());
        EXPECT_EQ(PlayerProfile::Instance()->GetTransform(), restored->GetTransform()->GetParent());
        EXPECT_EQ(3, restored->remaining);
        EXPECT_EQ(2, restored->ownerIndex);
        EXPECT_EQ(4, restored->level);
        EXPECT_EQ((std::vector<int32_t>{0, 4, 3}), Kinds(restored));
        EXPECT_EQ(text->ToUTF8(), restored->ToSaveText()->ToUTF8());
    }
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}

TEST_F(ItemSaveTexts, ABadPartIsSkippedWithItsKeyAndTheItemKept)
{
    ExpectLoggedLine("GameItem: skipped the saved part remaining:x");
    ExpectLoggedLine("GameItem: skipped the saved part kinds:pointsA:bogus");
    ExpectLoggedLine("ItemCatalog: no such entry: Supply-Nothing");
    GameItem* herb = GameItem::FromSaveText(Str("Supply-Herb+remaining:x+level:3+kinds:pointsA:bogus+owner:1+odd"));
    ASSERT_NE(nullptr, herb);
    EXPECT_EQ(10, herb->remaining) << "the prefab's value stays";
    EXPECT_EQ(3, herb->level);
    EXPECT_EQ(1, herb->ownerIndex);
    EXPECT_EQ((std::vector<int32_t>{0}), Kinds(herb));
    EXPECT_TRUE(log.Contains("GameItem: skipped the saved part remaining:x"));
    EXPECT_TRUE(log.Contains("GameItem: skipped the saved part kinds:pointsA:bogus"));

    EXPECT_EQ(nullptr, GameItem::FromSaveText(Str("")));
    EXPECT_EQ(nullptr, GameItem::FromSaveText(Str("+remaining:1")));
    EXPECT_EQ(nullptr, GameItem::FromSaveText(Str("Supply-Nothing+level:2")));
}

TEST_F(ItemSaveTexts, AFloatInExponentFormKeepsItsPlusSign)
{
    GameItem* herb = Copy("Supply-Herb");
    herb->rolledStats->rateA = 1e20f;
    pravix::String* text = herb->ToSaveText();
    ASSERT_NE(std::string::npos, text->ToUTF8().find("E+20"));
    GameItem* restored = GameItem::FromSaveText(text);
    ASSERT_NE(nullptr, restored);
    EXPECT_EQ(1e20f, restored->rolledStats->rateA);
    EXPECT_EQ(text->ToUTF8(), restored->ToSaveText()->ToUTF8());
}

class ItemColours : public ServicesTest
{
protected:
    ItemColours()
    {
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize(10);
        auto* roster = PlayerProfile::Instance()->roster.Get();
        roster->Clear();
        const TessalyEngine::Color colours[] = {{0.5f, 0.25f, 1, 1}, {0.5f, 0.25f, 1, 1}, {1, 0, 0, 1}};
        for (int32_t id = 0; id < 3; id++)
        {
            auto* member = pravix::NewObject<TessalyEngine::GameObject>(Str("member"))->AddComponent<TeamMember>();
            member->id = id;
            member->SetColor(colours[id].r, colours[id].g, colours[id].b, colours[id].a);
            roster->Add(member);
        }
    }

    template <class T> T* NewItem(int32_t kind)
    {
        T* item = pravix::NewObject<TessalyEngine::GameObject>(Str("item"))->AddComponent<T>();
        item->kind = kind;
        return item;
    }

    static void ExpectColour(TessalyEngine::Color expected, TessalyEngine::Color actual, const char* what)
    {
        EXPECT_TRUE(TessalyEngine::Color::Equal(expected, actual))
            << what << ": " << actual.r << " " << actual.g << " " << actual.b << " " << actual.a;
    }
};

TEST_F(ItemColours, ItemsTakeTheirMembersShadedColoursOrGrey)
{
    ExpectLoggedLine("GameItem: no roster member 4 to colour item");
    const TessalyEngine::Color grey(0.5f, 0.5f, 0.5f, 1);
    MemberItem* owned = NewItem<MemberItem>(0);
    owned->ownerIndex = 1;
    owned->memberId = 0;
    ExpectColour({0.52f, 0.26f, 1.04f, 1}, owned->GetColor(), "the owner, shaded 1.04 as one of two");
    owned->ownerIndex = -1;
    ExpectColour({0.48f, 0.24f, 0.96f, 1}, owned->GetColor(), "the member type, shaded 0.96");
    owned->memberId = MemberItem::kAnyMember;
    ExpectColour(grey, owned->GetColor(), "any member");

    KindFourItem* keepsake = NewItem<KindFourItem>(4);
    keepsake->typeValue = 0;
    ExpectColour({1.04f, 0, 0, 1}, keepsake->GetColor(), "type 0 names place 2, alone in its colour");
    ExpectColour(grey, NewItem<GameItem>(2)->GetColor(), "another kind");

    log.Clear();
    keepsake->typeValue = 3;
    ExpectColour(grey, keepsake->GetColor(), "place 4 is outside the roster");
    keepsake->GetColor();
    EXPECT_EQ(1, log.Count("GameItem: no roster member 4 to colour item"));
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(ItemColours, AMembersTraitAndActorLoadFromTheirPrefabsAndAreStored)
{
    TeamMember* member = (*PlayerProfile::Instance()->roster)[1];
    member->SetTrait(pravix::Str("Brave"));
    member->SetActor(pravix::Str("Knight"));
    ASSERT_NE(nullptr, member->trait.Get());
    ASSERT_NE(nullptr, member->actor.Get());
    EXPECT_EQ("Knight", member->actor->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ("Robin", member->actor->GetDefaultName()->ToUTF8());
    EXPECT_EQ("Brave", member->GetTraitName()->ToUTF8());
    GameDataStore* store = GameDataStore::Instance();
    EXPECT_EQ("Brave", store->GetString(pravix::Str("memberTrait1"))->ToUTF8());
    EXPECT_EQ("Knight", store->GetString(pravix::Str("memberActor1"))->ToUTF8());
    EXPECT_TRUE(TessalyEngine::Color::Equal(TessalyEngine::Color(0.5f, 0.25f, 1, 1),
                                            store->GetColor(pravix::Str("memberColour1"))));
    member->SetActor(pravix::Str(""));
    EXPECT_EQ(nullptr, member->actor.Get()) << "no actor of an empty name";
}
} // namespace
} // namespace Game
