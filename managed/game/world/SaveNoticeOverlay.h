#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Saves the game when it starts and owns the input while shown: the saving object for at least 1.3 s of
// real time (a paused game too), then the done object, which the first controller button dismisses.
class SaveNoticeOverlay : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SaveNoticeOverlay, TessalyEngine::PravixBehaviour)
public:
    SaveNoticeOverlay() = default;

    static constexpr float kShortestSeconds = 1.3f;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, Close);
    pravix::Routine MakeShowRoutine();

    PRAVIX_FIELD(savingObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(doneObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
