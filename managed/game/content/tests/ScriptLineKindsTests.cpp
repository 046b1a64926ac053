#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/content/ScriptLineKinds.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/ScriptLine.h"
#include "managed/game/services/TextAssetLoader.h"
#include "managed/game/services/tests/EnglishTextTables.h"

namespace Game
{
namespace
{
using pravix::Str;

std::string Text(pravix::String* text)
{
    return text == nullptr ? "(null)" : text->ToUTF8();
}

std::vector<int32_t> Values(ScriptLine::IntList* list)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < list->Count(); i++)
        values.push_back((*list)[i]);
    return values;
}

class ScriptLineKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTextTables();
        // The fixture's placement table has the preset "Pair": id 3 at (1, 2) with every switch off, then
        // id 42 variant 6 at (5, 6) with every switch on.
        TextAssetLoader::Instance();
    }

    // The line a kind makes of a cell; the cell is read only by kinds that carry data.
    ScriptLine* Apply(const char* kind, const char* cell, bool* read = nullptr, bool* matched = nullptr)
    {
        ScriptLine* line = pravix::NewObject<ScriptLine>();
        const bool applied = ScriptLineKinds::Apply(line, Str(kind),
                                                    [&]
                                                    {
                                                        if (read != nullptr)
                                                            *read = true;
                                                        return Str(cell);
                                                    });
        if (matched != nullptr)
            *matched = applied;
        return line;
    }

    GameTestWorld world;
};

TEST_F(ScriptLineKindsTest, PresetsAndListsBecomeTheLinesPlacementsAsTheirKindsRead)
{
    ScriptLine* arrive = Apply("ArriveAll", "Scout!Pair");
    EXPECT_TRUE(arrive->arriveAll);
    EXPECT_EQ(Text(arrive->targetName), "Scout");
    ASSERT_EQ(arrive->moveEntries->Count(), 2);
    PlacementRecord* first = (*arrive->moveEntries)[0];
    PlacementRecord* second = (*arrive->moveEntries)[1];
    EXPECT_EQ(first->value, 3);
    EXPECT_EQ(second->value, 0) << "an id that is no speaker kind is validated";
    EXPECT_EQ(second->x, 5);
    EXPECT_EQ(second->y, 6);
    EXPECT_TRUE(second->a && second->b && second->c && second->d) << "all four switches";

    ScriptLine* raw = Apply("ArriveFirst", "Scout!Pair");
    EXPECT_EQ((*raw->moveEntries)[1]->value2, 42) << "raw ids are taken as written";
    EXPECT_EQ((*raw->moveEntries)[1]->value, 0);

    ScriptLine* set = Apply("MoveSet", "Pair");
    EXPECT_TRUE(set->moveSteps);
    EXPECT_FALSE(set->listFlagged);
    EXPECT_EQ((*set->moveEntries)[1]->value3, 6);
    EXPECT_FALSE((*set->moveEntries)[1]->d) << "a move set never sets the fourth switch";

    ScriptLine* points = Apply("MoveToPoints", "2,1.5,2.5,TRUE|4,0,0,no");
    EXPECT_TRUE(points->listFlagged);
    ASSERT_EQ(points->moveEntries->Count(), 2);
    EXPECT_EQ((*points->moveEntries)[0]->x, 1.5f);
    EXPECT_TRUE((*points->moveEntries)[0]->a);
    EXPECT_FALSE((*points->moveEntries)[1]->a);

    ScriptLine* listed = Apply("EffectFirst", "Guard!8,true,false|9,false,true");
    ASSERT_EQ(listed->moveEntries->Count(), 2);
    EXPECT_EQ((*listed->moveEntries)[0]->value2, 8);
    EXPECT_TRUE((*listed->moveEntries)[0]->b);
    EXPECT_TRUE((*listed->moveEntries)[1]->c);
}

TEST_F(ScriptLineKindsTest, SpecsTakeTheirVariantAndTagAndASingleSpecItsLimit)
{
    ScriptLine* specs = Apply("Spawns", "4:2,Knight,true,3,1.5,none|4,Guard,false,1,0,flag");
    ASSERT_EQ(specs->spawnEntries->Count(), 2);
    SpecRecord* variant = (*specs->spawnEntries)[0];
    EXPECT_EQ(variant->value, 4);
    EXPECT_EQ(variant->value3, 2);
    EXPECT_EQ(Text(static_cast<pravix::String*>(variant->place.Get())), "") << "the none word is no tag";
    EXPECT_EQ((*specs->spawnEntries)[1]->value3, -1);
    EXPECT_EQ(Text(static_cast<pravix::String*>((*specs->spawnEntries)[1]->place.Get())), "flag");
    EXPECT_THROW(Apply("Spawns", "4,Knight,true,3,1.5"), pravix::IndexOutOfRangeException*)
        << "a spec needs its six parts";

    ScriptLine* none = Apply("SingleSpawn", "12|Boss|1,2|0");
    EXPECT_EQ((*none->spawnEntries)[0]->value, 12) << "a single spec's id is not validated";
    EXPECT_EQ((*none->spawnEntries)[0]->value2, 10);
    EXPECT_TRUE(none->valuesB->Count() == 0 && !none->actionEach && none->actionValue == 0.0f);
    ScriptLine* three = Apply("SingleSpawn", "12|Boss|1,2|3");
    EXPECT_EQ(Values(three->valuesB), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(three->actionEach);
    EXPECT_EQ(three->actionValue, 3.0f);

    ScriptLine* struck = Apply("StrikeKinds", "5,6");
    EXPECT_EQ(struck->actionValue, 90.0f) << "always 90";
    EXPECT_TRUE(struck->effectUnitsOfKinds && struck->actionEach);
}

TEST_F(ScriptLineKindsTest, KindsAreTriedInOrderAndTheirNamesPickTheirVariants)
{
    struct Case
    {
        const char* kind;
        const char* cell;
        std::function<bool(ScriptLine*)> check;
    };
    const Case cases[] = {
        {"ListStepFlagged", "Scout!1", [](ScriptLine* l) { return l->listFlagged && l->runListStep; }},
        {"ListStep", "Scout!1", [](ScriptLine* l) { return !l->listFlagged && l->runListStep; }},
        // Contains the fragment, equals neither name: the flag stays as it was, the numbers are read.
        {"ListStepLater", "Scout!1,2",
         [](ScriptLine* l) {
             return !l->listFlagged && Values(l->valuesA) == std::vector<int32_t>{1, 2};
         }},
        {"ChangeMapOn", "Ridge",
         [](ScriptLine* l) { return l->changeMap && l->changeMapFlag && !l->changeMapSuppressed; }},
        {"ChangeMapSuppressed", "Ridge",
         [](ScriptLine* l) { return l->changeMap && l->changeMapSuppressed && Text(l->mapName) == "Ridge"; }},
        {"MusicTrack", "Hall", [](ScriptLine* l) { return l->playMusic && l->musicTrack && !l->musicAlt; }},
        {"MusicAlt", "Hall", [](ScriptLine* l) { return l->musicAlt && Text(l->musicName) == "Hall"; }},
        // An empty cell plays no music and takes no variant.
        {"MusicTrack", "", [](ScriptLine* l) { return l->playMusic && Text(l->musicName).empty() && !l->musicTrack; }},
        {"RecoverPairs", "1:7,2:8",
         [](ScriptLine* l) {
             return Values(l->valuesB) == std::vector<int32_t>{1, 2} &&
                    Values(l->valuesA) == std::vector<int32_t>{7, 8};
         }},
        {"FadeOut", "0.5|1,0,0",
         [](ScriptLine* l)
         { return l->fadeOutA && !l->fadeInA && l->fadeDuration == 0.5f && l->fadeColour.a == 1.0f; }},
        {"FadeInObject", "Gate",
         [](ScriptLine* l) { return l->fadeByName && l->fadeInA && Text(l->objectName) == "Gate"; }},
        {"NamedFocus", "Scout,True", [](ScriptLine* l) { return l->runNamed && l->namedFlag; }},
        {"BoardSwitchOn", "", [](ScriptLine* l) { return l->switchBoardObject && l->boardObjectOn; }},
        {"ClearFlag", "Lever", [](ScriptLine* l) { return l->clearNamedFlag && Text(l->objectName) == "Lever"; }},
        {"PanCamera", "3,-2", [](ScriptLine* l) { return l->panCamera && l->panX == 3 && l->panY == -2; }},
        {"WalkValues", "4|5,6", [](ScriptLine* l) { return l->iterateValuesB && l->actionValue == 4.0f; }},
        {"ActionEach", "0.5|3,4",
         [](ScriptLine* l) {
             return l->actionEach && l->actionValue == 0.5f && Values(l->valuesB) == std::vector<int32_t>{3, 4};
         }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(Apply(c.kind, c.cell))) << c.kind << " with \"" << c.cell << "\"";

    bool read = false;
    bool matched = false;
    ScriptLine* marker = Apply("SwapSpecialA", "unused", &read, &matched);
    EXPECT_TRUE(marker->swapSpecialA && matched);
    EXPECT_FALSE(read) << "a kind without data reads no cell";
    Apply("NoSuchKind", "1", &read, &matched);
    EXPECT_FALSE(matched || read) << "an unknown kind is a plain line";
}

TEST_F(ScriptLineKindsTest, MalformedCellsStopTheLoad)
{
    EXPECT_THROW(Apply("ExitEach", "1,2,"), pravix::FormatException*) << "a trailing comma";
    EXPECT_THROW(Apply("SendEach", "Scout"), pravix::IndexOutOfRangeException*) << "a command without '!'";
    EXPECT_THROW(Apply("ArriveAll", "Scout!Nowhere"), pravix::KeyNotFoundException*) << "an unknown preset";
    EXPECT_THROW(Apply("Flash", "1,0"), pravix::IndexOutOfRangeException*) << "a colour of two parts";
}

TEST_F(ScriptLineKindsTest, APopupReadsItsTextsFromThePopupTableInThePlayersLanguage)
{
    LanguageManager::SetLanguageByName(Str("af"));
    ScriptLine* line = Apply("Popup", "3");
    EXPECT_TRUE(line->askChoice);
    EXPECT_EQ(Text(line->choiceTitle), "Stay or go?");
    EXPECT_EQ(Text(line->choiceText), "The bridge will not hold for long.");
    ASSERT_EQ(line->choiceAnswers->Count(), 2);
    EXPECT_EQ(Text((*line->choiceAnswers)[1]), "Go");
}
} // namespace
} // namespace Game
