#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/IEnumerator.h"
#include "Platform/Pravix/String.h"

class PravixManager;

// Stand-ins for the engine's managed API in "TessalyEngine.dll": the object classes the scripting
// manager maps native classes to, the script bases and the parameter classes of the message checks.
namespace fakeapi
{
class Object : public pravix::Object
{
    PRAVIX_OBJECT(Object, pravix::Object)
public:
    Object() {}
    // Left alone by the constructors: the bridge binds the native object before the constructor runs.
    void* m_CachedPtr;
};

class Component : public Object
{
    PRAVIX_OBJECT(Component, Object)
public:
    Component() {}
};

class Transform : public Component
{
    PRAVIX_OBJECT(Transform, Component)
public:
    Transform() {}
};

class Behaviour : public Component
{
    PRAVIX_OBJECT(Behaviour, Component)
public:
    Behaviour() {}
};

class PravixBehaviour : public Behaviour
{
    PRAVIX_OBJECT(PravixBehaviour, Behaviour)
public:
    PravixBehaviour() {}
};

class ScriptableObject : public Object
{
    PRAVIX_OBJECT(ScriptableObject, Object)
public:
    ScriptableObject() {}
};

class GameObject : public Object
{
    PRAVIX_OBJECT(GameObject, Object)
public:
    GameObject() {}
};

class RenderTexture : public Object
{
    PRAVIX_OBJECT(RenderTexture, Object)
public:
    RenderTexture() {}
};

class Collision : public pravix::Object
{
    PRAVIX_OBJECT(Collision, pravix::Object)
public:
    Collision() {}
};

class RPC : public pravix::Object
{
    PRAVIX_OBJECT(RPC, pravix::Object)
public:
    RPC() {}
};

// Named like the native RectTransform but no TessalyEngine.Object: the class tables pass over it.
class RectTransform : public pravix::Object
{
    PRAVIX_OBJECT(RectTransform, pravix::Object)
public:
    RectTransform() {}
};
// The coroutine classes the bridge finds by name.
class Coroutine : public pravix::Object
{
    PRAVIX_OBJECT(Coroutine, pravix::Object)
public:
    Coroutine() {}
    // Hands the record's release to the main thread, as the engine's binding does.
    void Finalize() override;
    void* m_Ptr;
};

class SetupCoroutine : public pravix::Object
{
    PRAVIX_OBJECT(SetupCoroutine, pravix::Object)
public:
    static void InvokeMoveNext(pravix::IEnumerator* enumerator, uint8_t& result);
    // Reached only with arguments the engine does not convert itself; the test sees what arrived.
    static pravix::Object* InvokeMember(pravix::Object* target, pravix::String* name, pravix::Object* argument);
    static int s_InvokeMemberCalls;
};

class WaitForSeconds : public pravix::Object
{
    PRAVIX_OBJECT(WaitForSeconds, pravix::Object)
public:
    WaitForSeconds() {}
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    float m_Seconds = 0.0f;
};

class WaitForFixedUpdate : public pravix::Object
{
    PRAVIX_OBJECT(WaitForFixedUpdate, pravix::Object)
public:
    WaitForFixedUpdate() {}
};

class WaitForEndOfFrame : public pravix::Object
{
    PRAVIX_OBJECT(WaitForEndOfFrame, pravix::Object)
public:
    WaitForEndOfFrame() {}
};
} // namespace fakeapi

// A test that runs with a scripting manager in the manager table, opened on the given images.
// A scripting manager on "TessalyEngine.dll" (the fake engine API) and "Game.dll", awake in its slot,
// with the managed-object service installed; the caller destroys it and empties the slot.
PravixManager* StartFakeScriptingManager();

class ScriptingManagerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    PravixManager& Manager() { return *m_Manager; }

    PravixManager* m_Manager = nullptr;
};
