#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// What the probes write to the engine log, and the scene the content probe loads beside its own.
struct ProbeText
{
    static constexpr pravix::TextConstant<"ProbeOverlay"> ProbeSceneName{};
    static constexpr pravix::TextConstant<"Content probe: listing the entries"> ProbeMessageStart{};
    static constexpr pravix::TextConstant<"Content probe: goals built"> ProbeMessageBuilt{};
    static constexpr pravix::TextConstant<"Content probe: entry "> ProbeEntryPrefix{};
    static constexpr pravix::TextConstant<" is "> ProbeEntryInfix{};
    static constexpr pravix::TextConstant<"Content probe: every entry listed"> ProbeMessageListed{};
    static constexpr pravix::TextConstant<"Content probe: current entry "> ProbeMessageCurrent{};
    static constexpr pravix::TextConstant<"Content probe: no entry to make current"> ProbeMessageNoEntry{};
    static constexpr pravix::TextConstant<"Content probe: reading the stage again"> ProbeMessageReload{};
    static constexpr pravix::TextConstant<"Stage probe: the final entry is done"> ProbeMessageSlotFound{};
    static constexpr pravix::TextConstant<"Stage probe: moved to the next stage"> ProbeMessageAdvanced{};
    static constexpr pravix::TextConstant<"Stage probe: there is no next stage"> ProbeMessageNotAdvanced{};
    static constexpr pravix::TextConstant<"Stage probe: the final entry is not done"> ProbeMessageSlotMissing{};
};
} // namespace Game
