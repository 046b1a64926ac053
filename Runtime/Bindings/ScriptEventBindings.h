#pragma once
#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.ScriptEventBase.

// Whether the engine object was read from a file of an asset bundle: content that did not ship with the
// player. False for objects made at run time or read from the player's own files.
bool ScriptEventBaseIsLoadedFromAssetBundle(pravix::Object* target);
