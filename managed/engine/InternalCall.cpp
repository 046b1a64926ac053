#include "managed/engine/InternalCall.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/InternalCalls.h"

namespace TessalyEngine
{
const void* ResolveInternalCallOrRaise(const char* signature)
{
    const void* function = pravix::ResolveInternalCall(signature);
    if (function == nullptr)
        pravix::RaiseException("System", "MissingMethodException", signature);
    return function;
}
} // namespace TessalyEngine
