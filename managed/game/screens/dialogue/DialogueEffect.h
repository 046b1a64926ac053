#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// The root behaviour of a dialogue effect prefab: where the effect stands, when its sprite animation
// plays, and the two flags it shares with an actor scene that takes over from it.
class DialogueEffect : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DialogueEffect, TessalyEngine::PravixBehaviour)
public:
    DialogueEffect() = default;

    TessalyEngine::Vector2 position;
    bool playOnShow = false;
    bool playOnAdvance = false;
    // Keeps the effect alive while the scene inside it runs.
    bool busy = false;
    pravix::Ref<TessalyEngine::GameObject> target;
    // A tap advanced a complete line; the scene consumes it.
    bool clicked = false;
};
} // namespace Game
