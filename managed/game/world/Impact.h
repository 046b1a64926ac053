#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace TessalyEngine
{
class Collider;
class Collision;
} // namespace TessalyEngine

namespace Game
{
// Game.Impact: logs the collision and trigger messages its object receives as "<game object's name>:
// <message> <other object's name> at step <n>", n counting the fixed steps since it started, and for
// collisions the speed at which the two met.
class Impact : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Impact, TessalyEngine::PravixBehaviour)
public:
    Impact() = default;

    PRAVIX_MESSAGE(void, FixedUpdate);
    PRAVIX_MESSAGE(void, OnCollisionEnter, TessalyEngine::Collision* collision);
    PRAVIX_MESSAGE(void, OnCollisionExit, TessalyEngine::Collision* collision);
    PRAVIX_MESSAGE(void, OnTriggerEnter, TessalyEngine::Collider* other);
    PRAVIX_MESSAGE(void, OnTriggerStay, TessalyEngine::Collider* other);
    PRAVIX_MESSAGE(void, OnTriggerExit, TessalyEngine::Collider* other);

private:
    void Say(const char* message, TessalyEngine::Collider* other, const char* detail);
    void SayCollision(const char* message, TessalyEngine::Collision* collision);

    int32_t m_Steps = 0;
};
} // namespace Game
