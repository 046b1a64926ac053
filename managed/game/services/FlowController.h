#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace Game
{
// The game's flow between entries. So far: the current entry key and the counter-gain booking, each
// written to the game data store at once.
class FlowController
{
public:
    FlowController() = delete;

    static pravix::String* EntryKeySeparator() { return pravix::Literal<"-">(); }
    static pravix::String* CounterGainMapKey() { return pravix::Literal<"counterGainByEntry">(); }

    // The current stage and the profile's entry count, joined by the separator.
    static pravix::String* GetCurrentKey();
    // Adds the amount at the current key (an absent entry starts at 0); a negative amount takes a gain back.
    static void AddCounterGain(int32_t amount);
};
} // namespace Game
