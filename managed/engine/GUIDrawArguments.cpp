#include "managed/engine/GUIDrawArguments.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Internal_DrawArguments) {}

ENGINE_VALUE_TYPE(Internal_DrawWithTextSelectionArguments) {}
