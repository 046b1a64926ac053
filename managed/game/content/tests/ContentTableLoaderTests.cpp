#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/ScriptLine.h"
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

// A line as its fields read: the speech and every command field the line set, records in order.
std::string Dump(ScriptLine* line)
{
    std::ostringstream out;
    out << "part " << line->partNumber << " \"" << Text(line->text) << "\" speaker " << line->speakerKind << ","
        << line->speakerIndex << " value " << line->contentValue << " cell " << line->cellX << "," << line->cellY;
    if (!pravix::String::IsNullOrEmpty(line->targetName))
        out << " target " << Text(line->targetName);
    for (int32_t i = 0; i < line->valuesA->Count(); i++)
        out << (i == 0 ? " valuesA " : ",") << (*line->valuesA)[i];
    if (line->sendEach)
        out << " sendEach";
    if (line->flash)
        out << " flash " << line->flashColour.r << "," << line->flashColour.g << "," << line->flashColour.b << ","
            << line->flashColour.a;
    if (line->spawnSteps)
        out << " spawnSteps";
    for (int32_t i = 0; i < line->spawnEntries->Count(); i++)
    {
        SpecRecord* spec = (*line->spawnEntries)[i];
        out << " [" << spec->value << " " << Text(static_cast<pravix::String*>(spec->subject.Get())) << " "
            << spec->flag << " " << spec->value2 << " " << spec->amount << " \""
            << Text(static_cast<pravix::String*>(spec->place.Get())) << "\" " << spec->value3 << "]";
    }
    return out.str();
}

// The fixture's content table holds the script of the key prefix "Tale": a first sub-entry of three
// lines (a command with numbers, a blank line with a two-number speaker and a flash, a speaker at a cell
// with two spawns), a second sub-entry of one line of no known kind, and no third sub-entry's lines; the
// prefix "Broken" has a good line, then a speaker cell "3," that stops the load.
class ContentTableLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTextTables();
        entry = pravix::NewObject<TessalyEngine::GameObject>(Str("Entry"))->AddComponent<ContentEntry>();
    }

    static ContentDatabase::NameList* Texts(std::initializer_list<const char*> texts)
    {
        auto* list = pravix::NewObject<ContentDatabase::NameList>();
        for (const char* text : texts)
            list->Add(Str(text));
        return list;
    }

    static std::vector<std::vector<std::string>> Queued()
    {
        std::vector<std::vector<std::string>> scripts;
        auto* queue = ReactionDirector::ScriptQueue();
        for (int32_t s = 0; s < queue->Count(); s++)
        {
            scripts.emplace_back();
            for (int32_t d = 0; d < (*queue)[s]->Count(); d++)
                scripts.back().push_back(Dump((*(*queue)[s])[d]));
        }
        return scripts;
    }

    GameTestWorld world;
    LogCapture log;
    ContentEntry* entry = nullptr;
};

TEST_F(ContentTableLoaderTest, EverySubEntryIsQueuedWithItsLinesInOrder)
{
    ReactionDirector::ScriptQueue()->Add(pravix::NewObject<ReactionDirector::Script>());
    ContentDatabase::ContentTableLoader(Texts({"Hello there", "Second part", "#missing# Tale_part3_line1"}), entry,
                                        ContentTexts::ContentTable(), Str("Tale"));
    const std::vector<std::vector<std::string>> expected = {
        {"part 1 \"Hello there\" speaker 3,0 value 12 cell 0,0 target Scout valuesA 4,5 sendEach",
         "part 1 \"\" speaker 3,2 value 0 cell 0,0 flash 1,0.5,0,1",
         "part 1 \"Third\" speaker 99,0 value 0 cell 4,7 spawnSteps [4 Knight 1 3 1.5 \"\" 2] "
         "[5 Guard 0 1 0 \"tagged\" -1]"},
        {"part 2 \"Second part\" speaker 99,0 value 5 cell 0,0"},
        {},
    };
    EXPECT_EQ(Queued(), expected) << "the queue is replaced, an empty third sub-entry included";
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageSettings::GetSavedLanguage());
}

TEST_F(ContentTableLoaderTest, ASpeakerCellOfOneNumberAndAMissingSecondStopsTheLoadInThePlayersLanguage)
{
    EXPECT_THROW(
        ContentDatabase::ContentTableLoader(Texts({"Fine"}), entry, ContentTexts::ContentTable(), Str("Broken")),
        pravix::FormatException*);
    ASSERT_EQ(ReactionDirector::ScriptQueue()->Count(), 0) << "the stopped sub-entry is not queued";
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageSettings::GetSavedLanguage())
        << "a stopped load leaves no data sheet current";
}

TEST_F(ContentTableLoaderTest, SubEntryKindsAndFlagsParseByTheirExactWords)
{
    ExpectLoggedLine("ContentDatabase: no sub-entry kind is named \"battle\"; kind 0 is used");
    EXPECT_EQ(ContentDatabase::ParseSubEntryKind(Str("Battle")), static_cast<int32_t>(SubEntryKind::Battle));
    EXPECT_EQ(ContentDatabase::ParseSubEntryKind(Str("OpenField")), 11);
    EXPECT_EQ(ContentDatabase::ParseSubEntryKind(Str("battle")), 0);
    EXPECT_EQ(log.Count("no sub-entry kind is named \"battle\""), 1);
    EXPECT_TRUE(ContentDatabase::ParseFlag(Str("TRUE")));
    EXPECT_FALSE(ContentDatabase::ParseFlag(Str("yes")));
}
} // namespace
} // namespace Game
