#include "managed/game/state/GoalTexts.h"

namespace Game
{
pravix::String* GoalTexts::Join(std::initializer_list<pravix::String*> parts)
{
    pravix::String* text = pravix::String::Empty();
    for (pravix::String* part : parts)
        text = pravix::String::Concat(text, part);
    return text;
}
} // namespace Game
