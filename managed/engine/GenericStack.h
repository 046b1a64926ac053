#pragma once
#include "Platform/Pravix/Stack.h"

namespace TessalyEngine
{
// TessalyEngine.GenericStack: the class library's stack under the engine's name; it adds nothing.
class GenericStack : public pravix::Stack
{
    PRAVIX_OBJECT(GenericStack, pravix::Stack)
public:
    GenericStack() = default;
};
} // namespace TessalyEngine
