#include "managed/game/battle/BoardSwitch.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(BoardSwitch, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void BoardSwitch::Awake()
{
    if (!TessalyEngine::Object::IsAlive(sprite))
        sprite = GetGameObject()->GetComponent<KiteSprite>();
}

void BoardSwitch::TurnOn()
{
    StopCoroutine(pravix::Literal<"StepRoutine">());
    StopCoroutine(pravix::Literal<"BlinkRoutine">());
    StartCoroutine(pravix::Literal<"StepRoutine">());
    StartCoroutine(pravix::Literal<"BlinkRoutine">());
}

void BoardSwitch::TurnOff()
{
    StopCoroutine(pravix::Literal<"StepRoutine">());
    state = 0;
    // A blink may have left it hidden.
    pravix::Ref<KiteSprite>(sprite)->SetEnabled(true);
    StopCoroutine(pravix::Literal<"BlinkRoutine">());
}

pravix::Routine BoardSwitch::StepRoutine()
{
    for (;;)
    {
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(stepSeconds);
        const int32_t count = frames == nullptr ? 0 : frames->Count();
        if (count == 0)
            continue;
        state = (state + 1) % count;
        pravix::Ref<KiteSprite>(sprite)->SetSpriteName((*frames)[state]);
    }
}

pravix::Routine BoardSwitch::BlinkRoutine()
{
    for (;;)
    {
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(blinkSeconds);
        KiteSprite* shown = pravix::Ref<KiteSprite>(sprite);
        shown->SetEnabled(!shown->GetEnabled());
    }
}
} // namespace Game
