#include "managed/game/content/MailPhases.h"

#include <cmath>
#include <type_traits>

namespace Game
{
using pravix::String;

namespace
{
constexpr const char* kPhaseNames[] = {"extra", "any", "late", "finished", "early"};
} // namespace

bool MailPhases::TryParse(String* text, MailPhase& phase)
{
    for (int32_t i = 0; i < static_cast<int32_t>(std::extent_v<decltype(kPhaseNames)>); i++)
    {
        if (text != nullptr && text->Equals(pravix::Str(kPhaseNames[i])))
        {
            phase = static_cast<MailPhase>(i);
            return true;
        }
    }
    return false;
}

MailPhase MailPhases::FromProgress(int32_t done, int32_t total)
{
    if (done >= total)
        return MailPhase::Finished;
    const int32_t half = static_cast<int32_t>(std::floor(total * 0.5));
    if (done > half)
        return MailPhase::Late;
    if (done >= 1)
        return MailPhase::Early;
    return MailPhase::Any;
}
} // namespace Game
