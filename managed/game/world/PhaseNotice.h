#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The battle HUD's notice of the other side's phase: its object is shown while the other side moves (the
// game-state hub's input locked, out of the opening, the stage panel and the battle's end), when End Turn
// and the turn marker are gone, so that the screen still says whose turn it is. Main thread only.
class PhaseNotice : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PhaseNotice, TessalyEngine::PravixBehaviour)
public:
    PhaseNotice() = default;

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(notice, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
