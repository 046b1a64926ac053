#include "Runtime/Bindings/GizmosBindings.h"

void GizmosDrawLine(TessalyEngine::Vector3*, TessalyEngine::Vector3*) {}

void GizmosDrawWireSphere(TessalyEngine::Vector3*, float) {}

void GizmosDrawSphere(TessalyEngine::Vector3*, float) {}

void GizmosSetColor(TessalyEngine::Color*) {}
