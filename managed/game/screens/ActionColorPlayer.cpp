#include "managed/game/screens/ActionColorPlayer.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmCallbackList.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/LocalJoinPlan.h"

GAME_CLASS(ActionColorPlayer, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Color;

void ActionColorPlayer::Awake()
{
    BodyRenderer = GetComponent<TessalyEngine::Renderer>();
}

void ActionColorPlayer::OnDestroy()
{
    DetachOwnActions();
}

void ActionColorPlayer::ReleaseBoundActions()
{
    DetachOwnActions();
    BoundActions = nullptr;
}

void ActionColorPlayer::DetachOwnActions()
{
    // Only a set given a device of its own was made for this player; the keyboard set is the manager's,
    // shared by whichever keyboard player joins next.
    if (BoundActions.Get() != nullptr && BoundActions->Device() != nullptr)
        BoundActions->Detach();
}

Color ActionColorPlayer::ColorFromActions()
{
    const bool held[4] = {HelmAxis::ToBool(BoundActions->MakeGreen), HelmAxis::ToBool(BoundActions->MakeRed),
                          HelmAxis::ToBool(BoundActions->MakeBlue), HelmAxis::ToBool(BoundActions->MakeYellow)};
    return LocalJoinPlan::ColorOfFirstHeld(held);
}

void ActionColorPlayer::Update()
{
    if (BoundActions.Get() == nullptr)
    {
        LocalJoinPlan::ShowUnbound(BodyRenderer);
        return;
    }
    LocalJoinPlan::ShowAndTurn(this, BodyRenderer, ColorFromActions(), BoundActions->TurnAxes->GetX(),
                               BoundActions->TurnAxes->GetY());
}
} // namespace Game
