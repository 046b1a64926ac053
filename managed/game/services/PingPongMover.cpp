#include "managed/game/services/PingPongMover.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"

GAME_CLASS(PingPongMover, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void PingPongMover::Awake()
{
    sprite = GetComponent<KiteSprite>();
}

void PingPongMover::Start()
{
    StartCoroutine(Move(1.0f).Get());
}

pravix::Routine PingPongMover::Move(float direction)
{
    TweenEngine::StartMoveVariant(
        sprite->GetGameObject(),
        TweenEngine::MakeArgs(
            {TweenText::Amount(), pravix::BoxValue(TessalyEngine::Vector3(distance * direction, 0, 0)),
             TweenText::Duration(), pravix::BoxValue(duration), TweenText::EaseCode(), pravix::BoxValue(kEaseCode)}));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(duration);
    StartCoroutine(Move(-direction).Get());
}
} // namespace Game
