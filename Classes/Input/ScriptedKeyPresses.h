#pragma once
#include <string>

namespace ios
{
class ScriptedInput;
}

// The hardware key presses of an input file reach the engine's keyboard state as a window's key events
// would: the key's name gives its code, down and up set and clear its held bit and raise its edge for the
// frame. Main thread only.

// False, with "line N: no key is named ..." in the error, when a press names a key the engine does not know.
bool CheckScriptedKeyNames(const ios::ScriptedInput& input, std::string& error);
void RouteScriptedKeyPresses(ios::ScriptedInput& input);
