#include "managed/engine/TessalyException.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(TessalyException, pravix::Exception) {}

namespace TessalyEngine
{
TessalyException::TessalyException()
{
    SetHResult(kResult);
}

TessalyException::TessalyException(pravix::String* message, pravix::Exception* inner)
    : pravix::Exception(message, inner)
{
    SetHResult(kResult);
}

pravix::String* TessalyException::DefaultMessage()
{
    return pravix::Str("The engine does not allow this operation in its present state.");
}
} // namespace TessalyEngine
