#pragma once
#include <cstdint>
#include <optional>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/RelocationLook.h"
#include "managed/game/actions/ThreatPick.h"

namespace Game
{
class ActionResolver;
class ActionScriptBase;
class GridUnit;
class UnitAI;
class UnitEffectBase;

// The steps the heal, effect and relocation actions share beside ActionSteps: heal amounts, the sparkle
// over a healed unit, ending an effect, and moving the acting unit from cell to cell. Main thread only.
class SupportSteps
{
public:
    SupportSteps() = delete;

    static constexpr int32_t kSparkleFrames = 9;
    static constexpr pravix::TextConstant<"sparkle"> SparkleName{};
    // The acting animation several actions share.
    static constexpr pravix::TextConstant<"action"> ActionAnimation{};

    // -(maximum health × share), the product in float, truncated toward zero.
    static int32_t HealAmount(ActionResolver* target, float share);
    // The same with the product in double.
    static int32_t PreciseHealAmount(ActionResolver* target, double share);
    // The summoned share for a unit the content lists marked as summoned, the other share otherwise.
    static float ShareFor(ActionResolver* target, float summonedShare, float otherShare);
    // The amount resolved on the target, shown, defended and raising events, as a coroutine of the acting unit:
    // yield it to wait.
    static TessalyEngine::Coroutine* Resolve(ActionScriptBase* action, ActionResolver* target, int32_t amount);
    // The numbered frames of the sequence dy above the target, one depth over it, under its parent.
    static TessalyEngine::GameObject* Sparkle(ActionResolver* target, pravix::String* name, float dy);
    // The effect's end routine as a coroutine of the action: yield it to wait.
    static TessalyEngine::Coroutine* EndEffect(ActionScriptBase* action, UnitEffectBase* effect);
    // The acting unit leaves its cell (left open and empty) and holds the one at `cell`.
    static void MoveOwner(ActionScriptBase* action, TessalyEngine::Vector2 cell);
    // The acting unit's model at the stand point of its cell.
    static void PlaceOwnerModel(ActionScriptBase* action);
    // A vanished unit's blink: it fades out, holds the cell after half a second, stands there while the camera
    // pans to it, and fades in.
    static pravix::Routine MakeReappearRoutine(ActionScriptBase* action, GridUnit* unit, TessalyEngine::Vector2 cell);
    // The unit takes its own cell again, or the free cell nearest it when another unit holds that one now (its
    // model then moved to the new cell's stand point); false, the unit left as it was, on a full board.
    static bool RetakeCell(GridUnit* unit);
    static constexpr pravix::TextConstant<"No free cell on the board for "> FullBoardText{};
    // Of the acting unit's target cells, the first of those diagonally farthest from it; its own cell when
    // none is farther.
    static TessalyEngine::Vector2 FarthestTargetCell(ActionScriptBase* action);
    // The camera's pan to the cell, as a coroutine of the action: yield it to wait (one frame without a
    // camera controller).
    static TessalyEngine::Coroutine* PanTo(ActionScriptBase* action, TessalyEngine::Vector2 cell);
    // Picks a party unit at random, raises its threat by 1 and ranks the threats anew.
    static ThreatPick PickThreat(ActionScriptBase* action);
    // Takes the pick's extra threat back.
    static void DropThreat(const ThreatPick& pick);
    // The pick's top threat becomes the acting unit's target cell and the unit turns toward it; false without
    // one, the pick's threat left raised.
    static bool AimAtThreat(ActionScriptBase* action, const ThreatPick& pick);
    // The target cell becomes the cell found near it; without one the move ends logged and the threat goes
    // back: false.
    static bool SettleOn(ActionScriptBase* action, const ThreatPick& pick, std::optional<TessalyEngine::Vector2> cell);
    // The threat relocations' move: to the reachable cell nearest the top threat, vanishing and arriving as
    // the look says. The pick's threat goes back at the end and when no cell is found; without a top threat
    // only as the look says.
    static pravix::Routine MakeThreatRelocationRoutine(ActionScriptBase* action, RelocationLook look);
    // The move's end for want of a cell: logged, the unit left where it stands.
    static void NoCellFor(ActionScriptBase* action);
    static constexpr pravix::TextConstant<"No cell to move to for "> NoCellText{};
    // The world position of the stand point of the board cell at the key.
    static TessalyEngine::Vector3 StandPoint(TessalyEngine::Vector2 cell);
};
} // namespace Game
