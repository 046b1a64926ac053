#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SubEntryGroupSetup.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/content/SubEntryPickSetup.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/ConditionRuleFactory.h"
#include "managed/game/state/DefeatCountRule.h"

namespace Game
{
namespace
{
using pravix::Str;

std::string Text(pravix::String* text)
{
    return text == nullptr ? "(null)" : text->ToUTF8();
}

std::vector<std::string> Texts(pravix::List<pravix::Ref<pravix::String>>* list)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list->Count(); i++)
        texts.push_back(Text((*list)[i]));
    return texts;
}

// The content table's entry of stage 1, number 2, in "Marsh" has three sub-entries: a names one, a group
// and a pick, with goals 1, 2 and 4 on the first; the special entry 3, 0 in "Dunes" has none, and the
// entry 4, 0 in "Bad" a count that is no number.
class Preparation : public ::testing::Test
{
protected:
    void SetUp() override { LoadEnglishTextTables(); }

    static ContentEntry* Entry(int32_t numberA, int32_t numberB, const char* namePart, bool flagA = false)
    {
        auto* entry = pravix::NewObject<TessalyEngine::GameObject>(Str(namePart))->AddComponent<ContentEntry>();
        entry->numberA = numberA;
        entry->numberB = numberB;
        entry->namePart = Str(namePart);
        entry->flagA = flagA;
        return entry;
    }

    static ContentEntry* Prepared(ContentEntry* entry)
    {
        auto* entries = pravix::NewObject<ConditionRuleFactory::EntryMap>();
        entries->Add(0, entry);
        EXPECT_EQ(ConditionRuleFactory::PrepareEntries(entries), entries);
        return entry;
    }

    GameTestWorld world;
    LogCapture log;
};

TEST_F(Preparation, AnEntryReadsItsHeadSubEntriesGoalsAndSetUps)
{
    ContentEntry* entry = Prepared(Entry(1, 2, "Marsh"));
    EXPECT_EQ(Text(entry->keyPrefix), "entry1_plain_2_Marsh");
    EXPECT_FALSE(entry->flagA);
    EXPECT_TRUE(entry->flagB);
    EXPECT_FALSE(entry->flagC);
    EXPECT_TRUE(entry->pairFlag1 && entry->pairFlag2);
    EXPECT_EQ(Text(entry->optionalText), "Opening");
    EXPECT_EQ(Text(entry->extraText), "") << "a missing cell is no text";
    EXPECT_EQ(Text(entry->sceneNameA), "Field");
    EXPECT_EQ(Text(entry->sceneNameB), "Harbour_plain") << "the upgraded scene takes its suffix";
    EXPECT_EQ(Text(entry->sheet4Text), "sheet four");
    EXPECT_EQ(Text(entry->title), "Marsh crossing");
    EXPECT_EQ(Text(entry->description), "Cross the marsh");
    EXPECT_EQ(Text(entry->thirdText), "Third text");
    ASSERT_EQ(entry->slotOrder->Count(), 5);
    EXPECT_EQ((*entry->slotOrder)[4], 4);

    ASSERT_EQ(entry->subEntryCount, 3);
    EXPECT_EQ((*entry->subEntryKinds)[0], static_cast<int32_t>(SubEntryKind::Escort));
    EXPECT_EQ((*entry->subEntryKinds)[2], static_cast<int32_t>(SubEntryKind::Collect));
    ASSERT_EQ(entry->goalLists->Count(), 3);
    auto* goals = (*entry->goalLists)[0].Get();
    ASSERT_EQ(goals->Count(), 2) << "the goals stop at the first missing one";
    auto* defeats = pravix::As<DefeatCountRule>((*goals)[0].Get());
    ASSERT_NE(defeats, nullptr);
    EXPECT_EQ(defeats->target, 6);
    EXPECT_EQ(defeats->reward, 15);
    EXPECT_EQ((*goals)[1]->reward, 0) << "a reward that is no number";
    EXPECT_EQ((*entry->goalLists)[1]->Count(), 0);

    ASSERT_EQ(entry->stringLists->Count(), 3);
    EXPECT_EQ(Texts((*entry->stringLists)[0]), (std::vector<std::string>{"Scout", "Guard"}));
    EXPECT_EQ(Texts((*entry->stringLists)[1]), std::vector<std::string>{});
    EXPECT_EQ(Texts((*entry->stringLists)[2]), (std::vector<std::string>{"Herb", "Tonic"}));
    ASSERT_EQ(entry->groupSetups->Count(), 1);
    SubEntryGroupSetup* group = (*entry->groupSetups)[0];
    EXPECT_EQ(Texts(group->names), (std::vector<std::string>{"Knight", "Archer"}));
    EXPECT_EQ(std::vector<int32_t>({group->valueA, group->valueB, group->valueC, group->valueD}),
              (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(group->map->Count(), 2);
    EXPECT_EQ(group->map->Get(2), 20);
    ASSERT_EQ(entry->pickSetups->Count(), 1);
    EXPECT_EQ((*entry->pickSetups)[0]->count, 2) << "no more picked than listed";
    EXPECT_EQ(Texts((*entry->pickSetups)[0]->names), (std::vector<std::string>{"Herb", "Tonic"}));

    EXPECT_EQ(ReactionDirector::ScriptQueue()->Count(), 3) << "each sub-entry's script, empty without lines";
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageSettings::GetSavedLanguage());
}

TEST_F(Preparation, PreparingAgainReplacesEveryPerSubEntryList)
{
    ContentEntry* entry = Prepared(Entry(1, 2, "Marsh"));
    // The table sets flagB, which would move the key prefix to the special middle: back to the prefab's.
    entry->flagB = false;
    Prepared(entry);
    EXPECT_EQ(entry->subEntryKinds->Count(), 3);
    EXPECT_EQ(entry->goalLists->Count(), 3);
    EXPECT_EQ(entry->stringLists->Count(), 3);
    EXPECT_EQ(entry->groupSetups->Count(), 1);
    EXPECT_EQ(entry->pickSetups->Count(), 1);
}

TEST_F(Preparation, ASpecialEntryWithoutSubEntriesAndABadCount)
{
    ReactionDirector::ScriptQueue()->Add(pravix::NewObject<ReactionDirector::Script>());
    ContentEntry* special = Prepared(Entry(3, 0, "Dunes", true));
    EXPECT_EQ(Text(special->keyPrefix), "entry3_special_0_Dunes");
    EXPECT_FALSE(special->flagA) << "the flag is read again from the table";
    EXPECT_EQ(special->subEntryKinds->Count(), 0);
    EXPECT_EQ(special->goalLists->Count(), 0);
    EXPECT_EQ(ReactionDirector::ScriptQueue()->Count(), 0) << "the loader got no first lines";

    auto* entries = pravix::NewObject<ConditionRuleFactory::EntryMap>();
    entries->Add(0, Entry(4, 0, "Bad"));
    EXPECT_THROW(ConditionRuleFactory::PrepareEntries(entries), pravix::FormatException*);
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageSettings::GetSavedLanguage())
        << "a stopped load leaves no data sheet current";
}
} // namespace
} // namespace Game
