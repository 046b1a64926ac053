#pragma once
#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.ParticleSystem: the gravity modifier. Raises the empty null-reference
// exception for a null or destroyed receiver.
void ParticleSystemSetGravityModifier(pravix::Object* self, float value);
