#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class TvFilterBase;

// Runs its image filter only on the device generation that carries it, and moves the filter's running
// time on by half the frame time each frame, kept between 1 and 10. Main thread only.
class DeviceGenerationSwitch : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DeviceGenerationSwitch, TessalyEngine::PravixBehaviour)
public:
    DeviceGenerationSwitch() = default;

    static constexpr int32_t kFilterGeneration = 17;
    static bool FilterOffOn(int32_t generation) { return generation != kFilterGeneration; }

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TvFilterBase>);
    // Set on every generation but the filter's.
    bool filterOff = true;
};
} // namespace Game
