#include "managed/game/screens/IdNameTag.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(IdNameTag, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

String* IdNameTag::ToText()
{
    String* text = String::Concat(IdLabelText(), pravix::Str(std::to_string(Id).c_str()));
    text = String::Concat(String::Concat(text, PairSeparatorText()), NameLabelText());
    return String::Concat(text, Name.Get() != nullptr ? Name.Get() : String::Empty());
}

void IdNameTag::ReadText(String* text)
{
    if (text == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    auto* pieces = text->Split(u'>');
    Id = pravix::Int32::Parse((*(*pieces)[0]->Split(u':'))[1]);
    Name = (*(*pieces)[1]->Split(u':'))[1];
}
} // namespace Game
