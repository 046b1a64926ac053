#include "managed/engine/HostData.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(HostData, pravix::Object) {}
