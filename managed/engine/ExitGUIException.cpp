#include "managed/engine/ExitGUIException.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(ExitGUIException, pravix::Exception) {}
