#include "managed/engine/GenericStack.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(GenericStack, pravix::Stack) {}
