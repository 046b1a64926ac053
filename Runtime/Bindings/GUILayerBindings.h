#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/Vector3.h"

// The native side of TessalyEngine.GUILayer: the hit test the mouse events ask. It raises the empty
// null-reference exception for a null or destroyed receiver.

// The GUI element under the screen position's x and y, as its managed object, or null.
pravix::Object* GUILayerHitTest(pravix::Object* self, TessalyEngine::Vector3* position);
