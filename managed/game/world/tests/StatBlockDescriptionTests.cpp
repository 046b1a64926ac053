#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/tests/EnglishTextTables.h"

namespace Game
{
namespace
{
// English names the stats: A "Might", B "Guard", E "Focus", flag A "Never tires", the granted lines
// "Strike" and "Charge", the action power "Power".
class StatTexts : public ::testing::Test
{
protected:
    StatTexts() { LoadEnglishTextTables(); }

    ActionScriptBase* NewAction(int32_t alternateValue)
    {
        auto* action =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("action"))->AddComponent<ActionScriptBase>();
        action->alternateValue = alternateValue;
        return action;
    }

    GameTestWorld world;
};

TEST_F(StatTexts, TheDescriptionHasALinePerStatThatShows)
{
    struct Case
    {
        std::function<void(StatBlock*)> set;
        const char* text;
    };
    const Case cases[] = {
        {[](StatBlock*) {}, ""},
        {[](StatBlock* b) { b->flagA = true; }, "Never tires"},
        {[](StatBlock* b) { b->rateA = 0.004f; }, ""},
        {[](StatBlock* b) { b->rateA = 0.25f; }, "\n+25% Focus"},
        {[](StatBlock* b) { b->pointsA = -3; }, "\n-3 Might"},
        {[](StatBlock* b) { b->pointsA = 3; }, "\n+3 Might"},
        {[](StatBlock* b) { b->actionPower = 0.1f; }, "\n+10% Power"},
        {[](StatBlock* b)
         {
             b->pointsB = 2;
             b->pointsA = 1;
             b->flagA = true;
             b->actionPower = 0.1f;
         },
         "\n+1 Might\n+2 GuardNever tires\n+10% Power"},
    };
    for (const Case& c : cases)
    {
        auto* block = pravix::NewObject<StatBlock>();
        c.set(block);
        EXPECT_EQ(c.text, block->Describe()->ToUTF8());
    }
    auto* flagged = pravix::NewObject<StatBlock>();
    flagged->flagA = true;
    EXPECT_FALSE(flagged->IsEmpty());
    EXPECT_EQ("", flagged->ToText()->ToUTF8());
}

TEST_F(StatTexts, AGrantedActionEndsTheTextWithItsTwoLinesInPlaceOfThePower)
{
    auto* block = pravix::NewObject<StatBlock>();
    block->grantedAction = NewAction(10);
    block->actionPower = 0.5f;
    EXPECT_EQ("\n15 Strike\n1 Charge", block->Describe()->ToUTF8());
    block->grantedAction = NewAction(0);
    block->actionPower = 0;
    block->actionValueBonus = 1.5f;
    block->pointsA = 2;
    EXPECT_EQ("\n+2 Might\n0 Strike\n2 Charge", block->Describe()->ToUTF8()) << "shown at 0, halves to even";
}

TEST_F(StatTexts, AnItemsDescriptionAddsItsLevelLineAndStatsWithoutTrailingNewlines)
{
    auto* item = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("blade"))->AddComponent<GameItem>();
    item->capacity = 3;
    item->level = 2;
    item->category = 1;
    EXPECT_EQ("A keen edge\nLevel 2 - Blades", item->BuildDescription()->ToUTF8());
    item->baseStats->pointsA = 1;
    EXPECT_EQ("A keen edge\nLevel 2 - Blades\n+1 Might", item->BuildDescription()->ToUTF8());
    item->capacity = 0;
    EXPECT_EQ("A keen edge\n+1 Might", item->BuildDescription()->ToUTF8());
}
} // namespace
} // namespace Game
