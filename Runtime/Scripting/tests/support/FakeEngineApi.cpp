#include "Runtime/Scripting/tests/support/FakeEngineApi.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ScriptingManager.h"

PRAVIX_DEFINE_CLASS(fakeapi::Object, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Object") {}
PRAVIX_DEFINE_CLASS(fakeapi::Component, fakeapi::Object, "TessalyEngine.dll", "TessalyEngine", "Component") {}
PRAVIX_DEFINE_CLASS(fakeapi::Transform, fakeapi::Component, "TessalyEngine.dll", "TessalyEngine", "Transform") {}
PRAVIX_DEFINE_CLASS(fakeapi::Behaviour, fakeapi::Component, "TessalyEngine.dll", "TessalyEngine", "Behaviour") {}
PRAVIX_DEFINE_CLASS(fakeapi::PravixBehaviour, fakeapi::Behaviour, "TessalyEngine.dll", "TessalyEngine",
                    "PravixBehaviour")
{
}
PRAVIX_DEFINE_CLASS(fakeapi::ScriptableObject, fakeapi::Object, "TessalyEngine.dll", "TessalyEngine",
                    "ScriptableObject")
{
}
PRAVIX_DEFINE_CLASS(fakeapi::GameObject, fakeapi::Object, "TessalyEngine.dll", "TessalyEngine", "GameObject") {}
PRAVIX_DEFINE_CLASS(fakeapi::RenderTexture, fakeapi::Object, "TessalyEngine.dll", "TessalyEngine", "RenderTexture") {}
PRAVIX_DEFINE_CLASS(fakeapi::RPC, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "RPC") {}
PRAVIX_DEFINE_CLASS(fakeapi::Collision, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Collision") {}
PRAVIX_DEFINE_CLASS(fakeapi::RectTransform, pravix::Object, "TessalyEngine.dll", "TessalyEngine.AI", "RectTransform") {}

PRAVIX_DEFINE_CLASS(fakeapi::Coroutine, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Coroutine") {}
PRAVIX_DEFINE_CLASS(fakeapi::SetupCoroutine, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "SetupCoroutine")
{
    c.Method("InvokeMoveNext", &fakeapi::SetupCoroutine::InvokeMoveNext);
    c.Method("InvokeMember", &fakeapi::SetupCoroutine::InvokeMember);
}
PRAVIX_DEFINE_CLASS(fakeapi::WaitForSeconds, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "WaitForSeconds")
{
    c.Field("m_Seconds", &fakeapi::WaitForSeconds::m_Seconds);
}
PRAVIX_DEFINE_CLASS(fakeapi::WaitForFixedUpdate, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "WaitForFixedUpdate")
{
}
PRAVIX_DEFINE_CLASS(fakeapi::WaitForEndOfFrame, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "WaitForEndOfFrame")
{
}

void fakeapi::Coroutine::Finalize()
{
    HandCoroutineReleaseToMainThread(static_cast<CoroutineRecord*>(m_Ptr));
}

int fakeapi::SetupCoroutine::s_InvokeMemberCalls = 0;

void fakeapi::SetupCoroutine::InvokeMoveNext(pravix::IEnumerator* enumerator, uint8_t& result)
{
    result = enumerator->MoveNext() ? 1 : 0;
}

pravix::Object* fakeapi::SetupCoroutine::InvokeMember(pravix::Object*, pravix::String*, pravix::Object*)
{
    s_InvokeMemberCalls++;
    return nullptr;
}

PravixManager* StartFakeScriptingManager()
{
    InstallManagedObjectService();
    auto* manager = static_cast<PravixManager*>(
        Object::Produce(PravixManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    manager->SetAssemblyNames({EngineString("TessalyEngine.dll"), EngineString("Game.dll")});
    SetGameManagerByIndex(kPravixManager, manager);
    manager->AwakeAfterLoad(kDidLoadFromCode);
    return manager;
}

void ScriptingManagerTest::SetUp()
{
    m_Manager = StartFakeScriptingManager();
}

void ScriptingManagerTest::TearDown()
{
    Object::DestroyAndFree(m_Manager);
    SetGameManagerByIndex(kPravixManager, nullptr);
}
