#include "managed/game/services/GameEvent.h"

#include <cstring>

#include "managed/game/core/GameClass.h"
#include "managed/game/services/EventBus.h"

GAME_CLASS(GameEvent, pravix::Object) {}

namespace Game
{
namespace
{
constexpr size_t kFamilyPrefixLength = 7;
} // namespace

pravix::String* GameEvent::MethodNameFor(pravix::Class* recordClass)
{
    const char* name = recordClass->name;
    const char* suffix = std::strlen(name) > kFamilyPrefixLength ? name + kFamilyPrefixLength : "";
    return pravix::String::Intern(pravix::String::Concat(EventMethodPrefix(), pravix::String::FromUTF8(suffix)));
}

void GameEvent::PostAs(pravix::String* key, pravix::String* methodName)
{
    Key = key;
    MethodName = methodName;
    EventBus::Send(this);
}
} // namespace Game
