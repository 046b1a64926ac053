#include "managed/game/screens/AnimationWrapSetter.h"

#include "managed/engine/Animation.h"
#include "managed/engine/AnimationState.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(AnimationWrapSetter, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void AnimationWrapSetter::Start()
{
    auto* animation = GetGameObject()->GetComponent<TessalyEngine::Animation>();
    if (animation == nullptr || clipName.Get() == nullptr)
        return;
    if (TessalyEngine::AnimationState* state = animation->GetState(clipName.Get()))
        state->SetWrapMode(TessalyEngine::kWrapModeLoop);
}
} // namespace Game
