#include "managed/engine/ExitGUIException.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::ExitGUIException, pravix::Exception, "TessalyEngine.dll", "TessalyEngine",
                    "ExitGUIException")
{
}
