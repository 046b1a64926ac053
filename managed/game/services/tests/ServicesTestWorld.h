#pragma once
#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/CompletedEntryList.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/tests/EnglishTextTables.h"

namespace Game
{
// The game's services in the game test world, with the log they write.
class ServicesTest : public ::testing::Test
{
protected:
    // Each world is a first launch: no entry of the stage is completed yet. The list is the process's and
    // would keep what an earlier test's stage completed.
    ServicesTest() { CompletedEntryList::CompletedEntries()->Clear(); }

    // The main camera with the interface root under which dialogs open, as the game's scenes have them.
    static void AddDialogCamera() { MakeInterfaceCamera(); }

    // The text tables of the fixture's settings, loaded as the game's first scene loads them; a test reading a
    // text must not lean on an earlier test's tables, which outlive its world.
    static void LoadTextTables() { LoadEnglishTextTables(); }

    GameTestWorld world;
    LogCapture log;
};
} // namespace Game
