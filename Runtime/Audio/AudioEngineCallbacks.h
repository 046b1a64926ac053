#pragma once
#include "Platform/FMOD/AudioEngine.h"

// Routes the audio engine's memory to the engine's labelled allocator, by the engine's memory type.
// Only while no engine system exists; a later call changes nothing.
void RouteAudioEngineMemory();

// The engine reads sound files through the engine's file system.
void RouteAudioEngineFiles(FMOD::System& system);
