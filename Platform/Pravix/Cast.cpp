#include "Platform/Pravix/Cast.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"

namespace pravix
{
bool IsInstanceOf(Object* object, Class* klass)
{
    return object != nullptr && object->GetClass()->IsSubclassOf(klass);
}

void ThrowInvalidCast(Class* from, Class* to)
{
    const std::string message =
        std::string("Unable to cast object of type '") + from->fullName + "' to type '" + to->fullName + "'.";
    Throw(NewObject<InvalidCastException>(Str(message.c_str())));
}
} // namespace pravix
