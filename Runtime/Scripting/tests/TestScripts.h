#pragma once
#include <cstdint>

#include "Runtime/Scripting/tests/support/FakeEngineApi.h"

// The game's scripts as the tests need them, in "Game.dll": each class stands for one shape of
// method table the message cache must get right.
namespace Game
{
class Mover : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Mover, fakeapi::PravixBehaviour)
public:
    Mover() { s_Constructed++; }
    void Awake() {}
    void Update() {}
    pravix::IEnumerator* Start() { return nullptr; }
    void OnCollisionEnter(pravix::Object*) {}
    static int s_Constructed;
};

class FastMover : public Mover
{
    PRAVIX_OBJECT(FastMover, Mover)
public:
    FastMover() {}
    void Update() {}
};

class UpdateWithParameter : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(UpdateWithParameter, fakeapi::PravixBehaviour)
public:
    UpdateWithParameter() {}
    void Update(int32_t) {}
};

class UpdateCoroutine : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(UpdateCoroutine, fakeapi::PravixBehaviour)
public:
    UpdateCoroutine() {}
    pravix::IEnumerator* Update() { return nullptr; }
};

class CollisionWithTwo : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(CollisionWithTwo, fakeapi::PravixBehaviour)
public:
    CollisionWithTwo() {}
    void OnCollisionEnter(fakeapi::Collision*, int32_t) {}
};

class CollisionTyped : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(CollisionTyped, fakeapi::PravixBehaviour)
public:
    CollisionTyped() {}
    void OnCollisionEnter(fakeapi::Collision*) {}
    void OnJointBreak(float) {}
};

class CollisionWrongType : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(CollisionWrongType, fakeapi::PravixBehaviour)
public:
    CollisionWrongType() {}
    void OnCollisionEnter(fakeapi::Transform*) {}
};

class BecameVisibleWithParameter : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(BecameVisibleWithParameter, fakeapi::PravixBehaviour)
public:
    BecameVisibleWithParameter() {}
    void OnBecameVisible(int32_t) {}
};

class ImageEffectOneTexture : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(ImageEffectOneTexture, fakeapi::PravixBehaviour)
public:
    ImageEffectOneTexture() {}
    void OnRenderImage(fakeapi::RenderTexture*) {}
};

class ImageEffectWrongType : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(ImageEffectWrongType, fakeapi::PravixBehaviour)
public:
    ImageEffectWrongType() {}
    void OnRenderImage(fakeapi::RenderTexture*, fakeapi::Transform*) {}
};

class ImageEffect : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(ImageEffect, fakeapi::PravixBehaviour)
public:
    ImageEffect() {}
    void OnRenderImage(fakeapi::RenderTexture*, fakeapi::RenderTexture*) { s_Calls++; }
    static int s_Calls;
};

class RenderObjectListener : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(RenderObjectListener, fakeapi::PravixBehaviour)
public:
    RenderObjectListener() {}
    void OnRenderObject() { s_Calls++; }
    static int s_Calls;
};

class GUIListener : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(GUIListener, fakeapi::PravixBehaviour)
public:
    GUIListener() {}
    void OnGUI() { s_Calls++; }
    static int s_Calls;
};

class LevelListener : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(LevelListener, fakeapi::PravixBehaviour)
public:
    LevelListener() {}
    void OnLevelWasLoaded(int32_t) {}
};

// Declares only the name whose hash collides with a slot the tests register.
class HashTwin : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(HashTwin, fakeapi::PravixBehaviour)
public:
    HashTwin() {}
    void OnSignalhihaba() {}
};

class Networked : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Networked, fakeapi::PravixBehaviour)
public:
    Networked() {}
    void Ping() {}
    void Pong() {}
    static void Broadcast() {}
};

class AbstractScript : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(AbstractScript, fakeapi::PravixBehaviour)
public:
    virtual void Act() = 0;
};

class NotAScript : public pravix::Object
{
    PRAVIX_OBJECT(NotAScript, pravix::Object)
public:
    NotAScript() {}
};

class Settings : public fakeapi::ScriptableObject
{
    PRAVIX_OBJECT(Settings, fakeapi::ScriptableObject)
public:
    Settings() {}
};
} // namespace Game

namespace Tools
{
// Shares its class name with Game.Settings.
class Settings : public fakeapi::ScriptableObject
{
    PRAVIX_OBJECT(Settings, fakeapi::ScriptableObject)
public:
    Settings() {}
};
} // namespace Tools
