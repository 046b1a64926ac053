#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/RandomTextTable.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

void StartLanguages()
{
    LanguageSettings::preloaded = false;
    LanguageManager::Initialize(10);
}

void FillRandomLines(std::initializer_list<const char*> lines)
{
    RandomTextTable::Entries()->Clear();
    for (const char* line : lines)
        RandomTextTable::Entries()->Add(Str(line));
}

class NameTags : public ServicesTest
{
protected:
    NameTags()
    {
        StartLanguages();
        FillRandomLines({"R"});
    }

    void SetRoster(std::initializer_list<const char*> names)
    {
        auto* roster = PlayerProfile::Instance()->roster.Get();
        roster->Clear();
        int32_t id = 0;
        for (const char* name : names)
        {
            auto* member = pravix::NewObject<TessalyEngine::GameObject>(Str(name))->AddComponent<TeamMember>();
            member->id = id++;
            member->SetName(Str(name));
            roster->Add(member);
        }
    }

    static std::string Expand(const std::string& text)
    {
        return TextTemplate::ExpandNames(Str(text.c_str()))->ToUTF8();
    }
    static std::string Tag(int32_t n) { return TextTemplate::Tag(n)->ToUTF8(); }
};

TEST_F(NameTags, EachTagTakesItsSource)
{
    PlayerProfile::SetName1(Str("N1"));
    PlayerProfile::SetName2(Str("N2"));
    PlayerProfile::SetOwnName(Str("N3"));
    PlayerProfile::SetName4(Str("N4"));
    PlayerProfile::SetName5(Str("N5"));
    PlayerProfile::SetName6(Str("N6"));
    PlayerProfile::SetName7(Str("N7"));
    PlayerProfile::SetExtraText1(Str("E1"));
    PlayerProfile::SetExtraText2(Str("E2"));
    GameDataStore* store = GameDataStore::Instance();
    store->SetString(TextTemplate::TextAKey(), Str("A"));
    store->SetString(TextTemplate::TextCKey(), Str("C"));
    SetRoster({"M0", "M1", "M2", "M3", "M4"});
    const char* expected[] = {"N3", "N4", "N2",       "N6", "N5", "E1", "N7", "E2", "E2", "E2", "E2",
                              "N1", "A",  "Brinmoor", "C",  "M4", "M2", "M0", "M1", "M3", "R"};
    for (int32_t tag = 1; tag <= 21; tag++)
        EXPECT_EQ(std::string("<") + expected[tag - 1] + ">", Expand("<" + Tag(tag) + ">")) << "tag " << tag;
    EXPECT_EQ("E2 and E2", Expand(Tag(8) + " and " + Tag(11)));
}

TEST_F(NameTags, NamesDefaultToTheirTextsAndLaterTagsInAValueExpandAgain)
{
    EXPECT_EQ("Hero", Expand(Tag(1))) << "name 3's localised default";
    EXPECT_EQ("", Expand(Tag(3))) << "name 2 has no text";
    EXPECT_EQ("Wren", Expand(Tag(6)));
    SetRoster({"M0", "M1", "M2", Tag(1).c_str(), Tag(20).c_str()});
    EXPECT_EQ(Tag(1), Expand(Tag(16))) << "member 4's tag 20 is expanded by the later step, member 3's tag 1 is not";
}

TEST_F(NameTags, ARosterOfFewerThanFiveLeavesTheMissingPlacesTags)
{
    SetRoster({"M0", "M1"});
    EXPECT_EQ("M0 M1 " + Tag(17) + " " + Tag(20) + " " + Tag(16),
              Expand(Tag(18) + " " + Tag(19) + " " + Tag(17) + " " + Tag(20) + " " + Tag(16)));
    EXPECT_THROW(TextTemplate::ExpandNames(nullptr), pravix::NullReferenceException*);
}

// A text without the random pick's tag leaves the game's random sequence as it was, so that showing a name
// (the turn order bar binds one per unit) cannot change a battle; a text with the tag draws its one pick.
TEST(NameTagDraws, OnlyATextWithThePicksTagDrawsFromTheRandomSequence)
{
    struct Case
    {
        const char* what;
        bool withPick;
        int32_t draws;
    };
    for (const Case& c : {Case{"no tags here", false, 0}, Case{"a name tag", false, 0}, Case{"the pick", true, 1}})
    {
        int32_t afterExpanding = 0;
        {
            GameTestWorld world;
            StartLanguages();
            FillRandomLines({"x", "y", "z"});
            PlayerProfile::Instance()->roster->Clear();
            std::string text = c.what;
            if (c.withPick)
                text += " " + TextTemplate::Tag(21)->ToUTF8();
            else if (text == "a name tag")
                text += " " + TextTemplate::Tag(1)->ToUTF8();
            TextTemplate::ExpandNames(Str(text.c_str()));
            afterExpanding = TessalyEngine::Random::Range(0, 1 << 30);
        }
        GameTestWorld world;
        for (int32_t i = 0; i < c.draws; i++)
            TessalyEngine::Random::Range(0, 3);
        EXPECT_EQ(afterExpanding, TessalyEngine::Random::Range(0, 1 << 30)) << c.what;
    }
}
} // namespace
} // namespace Game
