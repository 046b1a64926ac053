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

    PRAVIX_FIELD(position, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(playOnShow, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(playOnAdvance, pravix::kFieldPublic, bool) = false;
    // Keeps the effect alive while the scene inside it runs.
    PRAVIX_FIELD(busy, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // A tap advanced a complete line; the scene consumes it.
    PRAVIX_FIELD(clicked, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
