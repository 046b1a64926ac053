#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// A board object that shows how many rounds are left until its target round; the round loop refreshes
// it and fires it (through its breakable target) when none are left. It joins the hub's countdownMarkers.
class CountdownMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CountdownMarker, TessalyEngine::PravixBehaviour)
public:
    CountdownMarker() = default;

    static constexpr pravix::TextConstant<"Pulse"> PulseChildName{};
    static constexpr pravix::TextConstant<"Count"> LabelChildName{};
    static constexpr float kPulseAmount = 0.1f;
    static constexpr float kPulseSeconds = 0.6f;

    // Joins the hub's list, once.
    PRAVIX_MESSAGE(void, Awake);
    // Finds its pulse object and label among its children, shows the pulse and refreshes.
    PRAVIX_MESSAGE(void, Start);
    // The target round minus the hub's round number.
    int32_t GetRemaining();
    void SetTarget(int32_t round) { targetRound = round; }
    // The label shows the rounds left, and the pulse object pulses.
    void Refresh();

    PRAVIX_FIELD(numberLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(targetRound, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pulseObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
