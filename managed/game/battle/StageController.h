#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The controller of a stage scene: which stage it is, for the screens that dress themselves by it.
class StageController : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StageController, TessalyEngine::PravixBehaviour)
public:
    StageController() = default;

    // The controller of the stage scene that is loaded; null when there is none.
    static StageController* Current() { return s_Current; }

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnDestroy);

    PRAVIX_FIELD(stageIndex, pravix::kFieldPublic, int32_t) = 0;

private:
    static inline pravix::Ref<StageController> s_Current;
};
} // namespace Game
