#pragma once
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/battle/tests/HubCommandFixture.h"
#include "managed/game/state/EffectSpawner.h"

namespace Game
{
// The command board in this binary, whose label folder holds a repeated and a non-prefab entry for the
// spawner's own tests: the spawner, set up with the board, skips both.
class BattleCommandFixture : public HubCommandFixture
{
public:
    BattleCommandFixture()
    {
        ExpectLoggedLine("Label effect prefab skipped: Damage");
        ExpectLoggedLine("Label effect prefab skipped: Note");
        EffectSpawner::Instance();
    }
};
} // namespace Game
