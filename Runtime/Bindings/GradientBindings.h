#pragma once
#include "managed/engine/Gradient.h"

// TessalyEngine.Gradient's native record: Init stores a new opaque-white record's address in the object
// (an earlier address there is overwritten); Cleanup frees the record of a finalised object, if any.
void GradientInit(TessalyEngine::Gradient* self);
void GradientCleanup(TessalyEngine::Gradient* self);
