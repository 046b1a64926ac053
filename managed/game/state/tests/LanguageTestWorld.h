#pragma once
#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/LanguageManager.h"
#include "managed/game/state/LanguageSettings.h"

namespace Game
{
// The fixture's text tables, General, Items, Reactions and Units, in the game test world: complete for the
// languages the game reads (en, fr, de, ja, es, eu) and for pt and ptbr; nl lacks Items, sv has only Items,
// it's Items has no table element and ko's General an entry without a key. Each test starts the language
// classes as a new run does.
class LanguageTest : public ::testing::Test
{
protected:
    void StartLanguages(int32_t systemLanguage)
    {
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize(systemLanguage);
    }

    static constexpr int32_t kEnglishDevice = 10;

    GameTestWorld world;
    LogCapture log;
};
} // namespace Game
