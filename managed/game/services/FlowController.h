#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The game's progress between battles. So far: the two score-to-maximum ratios that part the result
// screens' score bands (one controller per scene that has it; the current one is the last woken), the
// current entry key and the counter-gain booking, written to the game data store at once.
class FlowController : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FlowController, TessalyEngine::PravixBehaviour)
public:
    FlowController() = default;

    static pravix::String* EntryKeySeparator() { return pravix::Literal<"-">(); }
    static pravix::String* CounterGainMapKey() { return pravix::Literal<"counterGainByEntry">(); }

    PRAVIX_MESSAGE(void, Awake);
    // Null outside the scenes that have one.
    static FlowController* Current();

    // The current stage and the profile's entry count, joined by the separator.
    static pravix::String* GetCurrentKey();
    // Adds the amount at the current key (an absent entry starts at 0); a negative amount takes a gain back.
    static void AddCounterGain(int32_t amount);

    float lowRatio = 0.3f;
    float highRatio = 0.7f;

    // Set while the run follows one member: the member screens and walkers show roster member 1.
    static inline bool singleMemberMode = false;

private:
    static inline pravix::Ref<FlowController> s_Current;
};
} // namespace Game
