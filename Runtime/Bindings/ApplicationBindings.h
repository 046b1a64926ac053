#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

// TessalyEngine.Application: quitting, the player's facts and paths, opening addresses, the frame rate,
// the language, and the forwarding of the engine's log messages to managed log handlers.
void ApplicationQuit();
bool ApplicationGetIsPlaying();
bool ApplicationGetIsEditor();
bool ApplicationGetIsWebPlayer();
int32_t ApplicationGetPlatform();
pravix::String* ApplicationGetDataPath();
pravix::String* ApplicationGetPersistentDataPath();
pravix::String* ApplicationGetTessalyVersion();
// Hands http, https and mailto addresses to the system's opener, never through a shell; any other
// address is refused with an error.
void ApplicationOpenURL(pravix::String* url);
void ApplicationSetTargetFrameRate(int32_t framesPerSecond);
int32_t ApplicationGetSystemLanguage();
// Adds the log forwarder to the engine's log-message listeners (once), or removes it.
void ApplicationSetLogCallbackDefined(bool defined);
