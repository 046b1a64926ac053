#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace Game
{
// When a mail may be delivered, against the progress phase of the current slot.
enum class MailPhase : int32_t
{
    // Delivered only by chance, when few regular mails arrive.
    Extra = 0,
    Any = 1,
    // More than half of the slot's entries done.
    Late = 2,
    // Every entry of the slot done.
    Finished = 3,
    // At least one entry done, at most half.
    Early = 4,
};

class MailPhases
{
public:
    MailPhases() = delete;
    // The member whose name is the text; false for any other text.
    static bool TryParse(pravix::String* text, MailPhase& phase);
    // The phase of done entries out of total.
    static MailPhase FromProgress(int32_t done, int32_t total);
};
} // namespace Game
