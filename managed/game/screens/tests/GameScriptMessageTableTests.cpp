#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

TEST(GameScriptMessageTable, TheEngineSendsTheseMessagesToTheGamesScripts)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/screens/"), std::vector<std::string>{});
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/battle/"),
              std::vector<std::string>{"GameModeSettings.Start"});
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/state/"),
              (std::vector<std::string>{"LanguageSettings.Awake", "LanguageSettings.Start"}));
    EXPECT_EQ(
        TessalyEngine::ScriptMessagesDeclaredIn("managed/game/world/"),
        (std::vector<std::string>{"HideOnStart.Start", "Prober.Start", "Tapper.OnMouseClick", "Tapper.OnMousePress",
                                  "Tapper.OnMouseRelease", "Traveller.Awake", "Traveller.Start", "Traveller.Update"}));
}
