#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Scripting/tests/support/FakeEngineApi.h"

class GameObject;
class Object;
class PravixBehaviour;
class PravixScript;

// A scripting-manager test that makes script assets listed with the manager and game objects, and
// destroys whatever it made.
class ScriptComponentTest : public ScriptingManagerTest
{
protected:
    void TearDown() override;

    PravixScript& NewScript(const char* nameSpace, const char* className);
    GameObject& NewGameObject(const char* name);
    PravixBehaviour& AddBehaviour(GameObject& gameObject);
    PravixBehaviour& NewDetachedBehaviour();
    // Destroyed at tear-down unless a test destroyed it first.
    void Keep(Object* object);

private:
    struct Kept
    {
        int32_t instanceID;
        bool isScript;
    };
    std::vector<Kept> m_Kept;
};
