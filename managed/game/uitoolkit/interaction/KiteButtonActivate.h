#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// On click, activates the target's whole tree (creating missing panels) or deactivates it.
class KiteButtonActivate : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteButtonActivate, TessalyEngine::PravixBehaviour)
public:
    KiteButtonActivate() = default;

    PRAVIX_MESSAGE(void, OnClick);

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(state, pravix::kFieldPublic, bool) = true;
};
} // namespace Game
