#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"

void ScriptComponentTest::Keep(Object* object)
{
    m_Kept.push_back(Kept{object->GetInstanceID(), object->IsDerivedFrom(*PravixScript::GetStaticTypeRecord())});
}

void ScriptComponentTest::TearDown()
{
    // Game objects take their components with them; scripts go last, after every behaviour using them.
    std::stable_partition(m_Kept.begin(), m_Kept.end(), [](const Kept& kept) { return !kept.isScript; });
    for (const Kept& kept : m_Kept)
    {
        if (Object* object = InstanceIDToObjectThreadSafe(kept.instanceID, 0))
            DestroyObjectChecked(object, true);
    }
    m_Kept.clear();
    ScriptingManagerTest::TearDown();
}

PravixScript& ScriptComponentTest::NewScript(const char* nameSpace, const char* className)
{
    Object* object = Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    auto* script = static_cast<PravixScript*>(object);
    script->SetClassName("Game.dll", nameSpace, className);
    script->AwakeAfterLoad(kDidLoadFromCode);
    Manager().AddScript(script->GetInstanceID());
    Keep(script);
    return *script;
}

GameObject& ScriptComponentTest::NewGameObject(const char* name)
{
    GameObject* gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
    Keep(gameObject);
    return *gameObject;
}

PravixBehaviour& ScriptComponentTest::AddBehaviour(GameObject& gameObject)
{
    std::string error;
    Tessaly::Component* component = AddComponentByName(gameObject, "PravixBehaviour", &error);
    EXPECT_NE(nullptr, component) << error;
    return static_cast<PravixBehaviour&>(*component);
}

PravixBehaviour& ScriptComponentTest::NewDetachedBehaviour()
{
    Object* object = Object::Produce(PravixBehaviour::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    Keep(object);
    return static_cast<PravixBehaviour&>(*object);
}
