#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the particle system class.
void RegisterParticleSystemModule();
