#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the audio manager with the engine's type registry.
void RegisterAudioModule();
