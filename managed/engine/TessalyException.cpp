#include "managed/engine/TessalyException.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::TessalyException, pravix::Exception, "TessalyEngine.dll", "TessalyEngine",
                    "TessalyException")
{
}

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
