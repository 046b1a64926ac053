#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/world/StatBlock.h"

namespace Game
{
class ActionResolver;
class GameItem;
class GridUnit;

// The base of a member's scripted actions: what the profile's bonus sum and the item texts read of it.
class ActionScriptBase : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActionScriptBase, TessalyEngine::PravixBehaviour)
public:
    ActionScriptBase() = default;

    // Its texts in the action table, under its game object's name.
    static pravix::String* DescriptionSuffix() { return pravix::Literal<"Description">(); }
    pravix::String* GetLocalizedName();
    pravix::String* GetLocalizedDescription();
    // The charge needed: the cost scaled by the granting item's bonus, halves to even.
    int32_t GetScaledValue();
    float GetCostBonus();
    // Turns of charging left for a member's unit, the cooldown for others.
    int32_t GetTurnsUntilReady();

    // The base amount a weapon action scales.
    int32_t alternateValue = 0;
    // In the member's active set.
    bool equipped = false;
    // The stage index from which the action can be used.
    int32_t unlockLevel = 0;
    // Added to the profile's bonus sum while the action is equipped and unlocked.
    pravix::Ref<StatBlock> stats;
    // The charge needed before the action can be used.
    int32_t chargeCost = 1;
    // The item that grants the action, or none.
    pravix::Ref<GameItem> sourceItem;
    // The icon's sprite name.
    pravix::Ref<pravix::String> iconName;
    int32_t charge = 0;
    // Set on use; the turns left until the action is ready again, 0 when it is.
    int32_t cooldownTurns = 0;
    int32_t cooldown = 0;
    // The unit that owns the action.
    pravix::Ref<GridUnit> owner;
    // The HUD's action bar: 0 shows the action; the rightmost is the highest order; a note line in its hint.
    int32_t hiddenFromBar = 0;
    int32_t barOrder = 0;
    bool hasNote = false;

    // The scripted strikes' members of the base: the action's own script and the use under way, as the
    // perform frame leaves them for it.
    // The action's own script, unstarted; the base's ends at once.
    virtual pravix::Routine MakeActionRoutine();
    // Turns the unit's model toward the board cell at (x, y), when the board has it: the other side's units
    // by a half turn, the others by mirroring.
    static void FaceTowardCell(GridUnit* unit, float x, float y);
    bool canBeDodged = false;
    bool canCritical = false;
    bool canBeCountered = false;
    // The board cell the use aims at.
    TessalyEngine::Vector2 targetCell;
    bool countered = false;
    bool dodged = false;
    bool critical = false;
    // The occupant of the target cell, none when it has none.
    pravix::Ref<ActionResolver> targetInfo;
    pravix::Ref<GridUnit> targetUnit;
    // How the action's targets are marked (0-14); 6 aims a strip from the owner's own cell.
    int32_t targetMode = 0;
    // Targeting range in cells.
    float range = 0;
};
} // namespace Game
