#pragma once
#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.GUIText. A null or destroyed receiver raises the empty null-reference
// exception.

// The material's managed object, null without one.
pravix::Object* GUITextGetMaterial(pravix::Object* self);
