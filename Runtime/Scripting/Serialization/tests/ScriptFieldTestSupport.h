#pragma once
#include <map>
#include <string>

#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/Serialization/tests/ScriptFieldTestTypes.h"
#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"
#include "Runtime/Testing/LoggedLineCheck.h"

// Script components over the field test scripts, with the engine value classes registered.
class ScriptFieldTest : public ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        fieldapi::RegisterFieldApi();
    }

    // Behaviours of one class share its script, so that reading one into another keeps its instance.
    PravixBehaviour& NewScriptBehaviour(const char* className)
    {
        PravixScript*& script = m_Scripts[className];
        if (script == nullptr)
            script = &NewScript("Game", className);
        PravixBehaviour& behaviour = NewDetachedBehaviour();
        behaviour.SetScript(script->GetInstanceID(), nullptr);
        return behaviour;
    }
    template <class T> static T& Script(PravixBehaviour& behaviour)
    {
        return *static_cast<T*>(behaviour.GetInstance());
    }

    // The stored bytes of the component's own fields, which come before the script's.
    size_t NativePrefixSize() { return objecttransfertests::Write(NewScriptBehaviour("Mover")).size(); }

private:
    std::map<std::string, PravixScript*> m_Scripts;
};

// Inventory, and Tracker over it, hold a 64-bit enum, a kind scripts cannot store: every cache built for
// them refuses the field, and a test over them sees that line.
inline void ExpectWideFieldRefused()
{
    ExpectLoggedLine("Unsupported enum type 'Game.Wide' used for field 'wide' in class 'Inventory'");
}

inline pravix::String* Text(const char* text)
{
    return static_cast<pravix::String*>(ManagedStringNew(text));
}

inline std::string Utf8(pravix::String* text)
{
    return text != nullptr ? std::string(ManagedStringToUTF8(text).c_str()) : std::string("<null>");
}
