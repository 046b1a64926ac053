#pragma once

#include "managed/game/services/LanguageId.h"
#include "managed/game/services/LanguageManager.h"

namespace Game
{
// Reads the fixture's text tables afresh, as the first language settings of a run read them: the manager
// starts out on English without reading its tables, and going there from another language reads them.
inline void LoadTextTables()
{
    LanguageManager::Initialize(-1);
    LanguageManager::SetLanguage(LanguageId::French);
    LanguageManager::SetLanguage(LanguageId::English);
}
} // namespace Game
