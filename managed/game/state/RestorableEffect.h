#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// An effect in a unit's children that a resumed battle brings back: the resume starts its restore routine
// for every unit it puts back on the board. Derived effects give the routine its work.
class RestorableEffect : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RestorableEffect, TessalyEngine::PravixBehaviour)
public:
    RestorableEffect() = default;

    virtual pravix::Routine MakeRestoreRoutine();
};
} // namespace Game
