#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The text sequence's controller: the player's requests to go on and to skip, and the text on show.
class AdvanceController : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AdvanceController, TessalyEngine::PravixBehaviour)
public:
    AdvanceController() = default;

    // The controller, made on a new object of ObjectName when there is none.
    static AdvanceController* Instance();
    void RequestAdvance() { advanceRequested = true; }
    void RequestSkip() { skipRequested = true; }

    static constexpr pravix::TextConstant<"AdvanceController"> ObjectName{};

    PRAVIX_FIELD(advanceRequested, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(skipRequested, pravix::kFieldPublic, bool) = false;
    // The text object on show, if any; its parent carries a TextSkipMark.
    PRAVIX_FIELD(currentText, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

private:
    static inline pravix::Ref<AdvanceController> s_Instance;
};
} // namespace Game
