#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// Shows the frame rate on its own label, refreshed every tenth of a second while its show flag is set
// (by the scene or other code; it starts cleared), and nothing otherwise. Main thread only.
class FrameRateLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FrameRateLabel, TessalyEngine::PravixBehaviour)
public:
    FrameRateLabel() = default;

    static constexpr pravix::TextConstant<"FPS "> Prefix{};
    // The prefix and the whole frames a second of the frame time; the empty text for a frame time that
    // gives no rate.
    static pravix::String* RateText(float deltaTime, int32_t& value);

    PRAVIX_MESSAGE(void, Start);
    pravix::Routine MakeUpdateRoutine();

    PRAVIX_FIELD(value, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(show, pravix::kFieldPublic, bool) = false;
    pravix::Ref<UILabel> label;
};
} // namespace Game
