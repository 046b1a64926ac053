#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"

namespace TessalyEngine
{
// TessalyEngine.ExitGUIException: raised to end a GUI pass early; the pass ends quietly.
class ExitGUIException : public pravix::Exception
{
    PRAVIX_OBJECT(ExitGUIException, pravix::Exception)
public:
    ExitGUIException() = default;
};
} // namespace TessalyEngine
