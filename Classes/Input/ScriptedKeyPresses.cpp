#include "Classes/Input/ScriptedKeyPresses.h"

#include "Platform/iOS/Input/ScriptedInput.h"
#include "Runtime/Input/InputDeviceService.h"
#include "Runtime/Input/KeyNames.h"

bool CheckScriptedKeyNames(const ios::ScriptedInput& input, std::string& error)
{
    for (const ios::ScriptedEvent& event : input.Events())
    {
        if (event.kind == ios::ScriptedEvent::Kind::kKeyPress && KeyNameToCode(event.name.c_str()) == 0)
        {
            error = "line " + std::to_string(event.line) + ": no key is named \"" + event.name + "\"";
            return false;
        }
    }
    return true;
}

void RouteScriptedKeyPresses(ios::ScriptedInput& input)
{
    input.SetKeyPressTarget([](const std::string& key, bool pressed)
                            { EngineSetJoystickButton(EngineKeyCodeFromName(key.c_str()), pressed); });
}
