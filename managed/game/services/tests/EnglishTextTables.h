#pragma once

#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"

namespace Game
{
// Loads the text tables afresh on an English device (language code 10), English among them: a test's text
// must not lean on an earlier test's tables, which outlive its world.
inline void LoadEnglishTextTables()
{
    LanguageSettings::preloaded = false;
    LanguageManager::Initialize(10);
    LanguageSettings::Instance();
}
} // namespace Game
