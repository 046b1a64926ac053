#pragma once
#include <cstdint>

#include "managed/engine/RectOffset.h"

// The native side of TessalyEngine.RectOffset, over a standalone offset record or one inside a style.
// Every accessor raises the null-reference exception "GetRef" for a null offset or one without a record.

// A new standalone record, all four insets 0.
void RectOffsetInit(TessalyEngine::RectOffset* self);
// Frees a standalone record; nothing without one.
void RectOffsetCleanup(TessalyEngine::RectOffset* self);
int32_t RectOffsetGetLeft(TessalyEngine::RectOffset* self);
void RectOffsetSetLeft(TessalyEngine::RectOffset* self, int32_t value);
int32_t RectOffsetGetRight(TessalyEngine::RectOffset* self);
void RectOffsetSetRight(TessalyEngine::RectOffset* self, int32_t value);
int32_t RectOffsetGetTop(TessalyEngine::RectOffset* self);
void RectOffsetSetTop(TessalyEngine::RectOffset* self, int32_t value);
int32_t RectOffsetGetBottom(TessalyEngine::RectOffset* self);
void RectOffsetSetBottom(TessalyEngine::RectOffset* self, int32_t value);
int32_t RectOffsetGetHorizontal(TessalyEngine::RectOffset* self);
int32_t RectOffsetGetVertical(TessalyEngine::RectOffset* self);
