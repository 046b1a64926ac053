#include "managed/game/actions/TimedEffectNames.h"

#include <string>

namespace Game
{
void NoteTimedEffect(const char* name, bool harmful, ActionResolver* target, int32_t group, int32_t turns)
{
    ActionSteps::Note(
        [&]
        {
            return std::string("effect ") + name + " on " + ActionSteps::NameOf(target) + " group " +
                   std::to_string(group) + " for " + std::to_string(turns) + (harmful ? " harmful" : "");
        });
}
} // namespace Game
