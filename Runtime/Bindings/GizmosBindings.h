#pragma once
#include "managed/engine/Color.h"
#include "managed/engine/Vector3.h"

// The native side of TessalyEngine.Gizmos. The player draws no gizmos: every call does nothing and
// reports nothing.

void GizmosDrawLine(TessalyEngine::Vector3* from, TessalyEngine::Vector3* to);
void GizmosDrawWireSphere(TessalyEngine::Vector3* centre, float radius);
void GizmosDrawSphere(TessalyEngine::Vector3* centre, float radius);
void GizmosSetColor(TessalyEngine::Color* color);
