#include "managed/game/world/StateWalker.h"

#include <cstdio>
#include <string>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Animation.h"
#include "managed/engine/AnimationState.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(StateWalker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void StateWalker::Say(const char* line)
{
    const std::string text = GetGameObject()->GetName()->ToUTF8() + ": " + line;
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(text.c_str()));
}

void StateWalker::Start()
{
    char line[160];
    auto* animation = GetComponent<TessalyEngine::Animation>();
    TessalyEngine::Animation::AnimationStateEnumerator* states = animation->GetEnumerator();
    while (states->MoveNext())
    {
        auto* state = pravix::Cast<TessalyEngine::AnimationState>(states->GetCurrent());
        std::snprintf(line, sizeof(line), "state %s, %.2f s", state->GetName()->ToUTF8().c_str(),
                      static_cast<double>(state->GetLength()));
        Say(line);
    }
    TessalyEngine::AnimationState* leap = animation->StateByName(leapState.Get());
    animation->Play(leapState.Get());
    leap->SetTime(sampleTime);
    animation->Sample();
    std::snprintf(line, sizeof(line), "%s sampled at %.2f s, x = %.3f", leap->GetName()->ToUTF8().c_str(),
                  static_cast<double>(leap->GetTime()), static_cast<double>(GetTransform()->GetPosition().x));
    Say(line);

    auto* source = GetComponent<TessalyEngine::AudioSource>();
    source->SetVolume(volume);
    source->Play();
    std::snprintf(line, sizeof(line), "playing %s at volume %.2f", source->GetClip()->GetName()->ToUTF8().c_str(),
                  static_cast<double>(source->GetVolume()));
    Say(line);
}
} // namespace Game
