#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The game's progress between battles. So far it holds the two score-to-maximum ratios that part the
// result screens' score bands. One per scene that has it; the current one is the last woken.
class FlowController : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FlowController, TessalyEngine::PravixBehaviour)
public:
    FlowController() = default;

    PRAVIX_MESSAGE(void, Awake);
    // Null outside the scenes that have one.
    static FlowController* Current();

    float lowRatio = 0.3f;
    float highRatio = 0.7f;

private:
    static inline pravix::Ref<FlowController> s_Current;
};
} // namespace Game
