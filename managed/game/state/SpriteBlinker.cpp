#include "managed/game/state/SpriteBlinker.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SpriteBlinker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SpriteBlinker::OnEnable()
{
    sprite = GetGameObject()->GetComponent<KiteSprite>();
    StartCoroutine(pravix::Literal<"BlinkRoutine">());
}

void SpriteBlinker::OnDisable()
{
    StopCoroutine(pravix::Literal<"BlinkRoutine">());
}

pravix::Routine SpriteBlinker::BlinkRoutine()
{
    const int32_t frame = TessalyEngine::Random::Range(0, frameCount);
    sprite->SetSpriteName(
        pravix::String::Concat(pravix::String::Concat(namePrefix, FrameSeparator()), pravix::Int32::ToString(frame)));
    sprite->MarkChanged();
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(
        static_cast<float>(TessalyEngine::Random::Range(minWait, maxWait)));
    StartCoroutine(pravix::Literal<"BlinkRoutine">());
}
} // namespace Game
