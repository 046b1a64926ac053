#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using ReactionLines = ServicesTest;

// The reference language's reactions name events 3 and 12, then a text that is no event; the player's
// French holds the spoken lines and a third that reaches the text. English holds only two, so the other
// tests' wakes read no bad reaction.
TEST_F(ReactionLines, TheSettingsWakeReadsTheLinesInTheSavedLanguage)
{
    ExpectLoggedLine("EventReactionTable: the reaction names no event: Nothing");
    LanguageSettings::preloaded = false;
    LanguageManager::Initialize(10);
    TessalyEngine::PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), pravix::Str("fr"));
    LanguageSettings::Instance();

    EXPECT_EQ((std::vector<int32_t>{3, 12}), (std::vector<int32_t>(EventReactionTable::EventIds()->Items()->Data(),
                                                                   EventReactionTable::EventIds()->Items()->Data() +
                                                                       EventReactionTable::EventIds()->Count())));
    std::vector<std::string> lines;
    for (int32_t i = 0; i < EventReactionTable::Lines()->Count(); i++)
        lines.push_back((*EventReactionTable::Lines())[i]->ToUTF8());
    EXPECT_EQ((std::vector<std::string>{"Aie", "Ouf"}), lines);
    EXPECT_EQ(1, log.Count("EventReactionTable: the reaction names no event: Nothing"));
    EXPECT_EQ(LanguageId::French, LanguageManager::GetLanguage()) << "back in the saved language";

    EventReactionTable::LoadLines();
    EXPECT_EQ(2, EventReactionTable::Lines()->Count()) << "loaded lines are not read again";

    for (int reload = 0; reload < 2; reload++)
    {
        EventReactionTable::ReloadLines();
        EXPECT_EQ(2, EventReactionTable::EventIds()->Count()) << "reload " << reload;
        ASSERT_EQ(2, EventReactionTable::Lines()->Count()) << "reload " << reload;
        EXPECT_EQ("Aie", (*EventReactionTable::Lines())[0]->ToUTF8()) << "reload " << reload;
        EXPECT_EQ(12, (*EventReactionTable::EventIds())[1]) << "reload " << reload;
        EXPECT_EQ(LanguageId::French, LanguageManager::GetLanguage()) << "reload " << reload;
    }
}
} // namespace
} // namespace Game
