#include "managed/game/world/Impact.h"

#include <cstdio>
#include <string>

#include "managed/engine/Collider.h"
#include "managed/engine/Collision.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(Impact, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void Impact::Say(const char* message, TessalyEngine::Collider* other, const char* detail)
{
    char line[200];
    std::snprintf(line, sizeof(line), "%s: %s %s at step %d%s", GetGameObject()->GetName()->ToUTF8().c_str(), message,
                  pravix::Ref<TessalyEngine::Collider>(other)->GetGameObject()->GetName()->ToUTF8().c_str(),
                  static_cast<int>(m_Steps), detail);
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line));
}

void Impact::SayCollision(const char* message, TessalyEngine::Collision* collision)
{
    const TessalyEngine::Vector3 v = pravix::Ref<TessalyEngine::Collision>(collision)->GetRelativeVelocity();
    char detail[64];
    std::snprintf(detail, sizeof(detail), ", speed %.2f",
                  TessalyEngine::Mathf::SquareRootOf(v.x * v.x + v.y * v.y + v.z * v.z));
    Say(message, collision->GetCollider(), detail);
}

void Impact::FixedUpdate()
{
    m_Steps++;
}

void Impact::OnCollisionEnter(TessalyEngine::Collision* collision)
{
    SayCollision("OnCollisionEnter", collision);
}

void Impact::OnCollisionExit(TessalyEngine::Collision* collision)
{
    SayCollision("OnCollisionExit", collision);
}

void Impact::OnTriggerEnter(TessalyEngine::Collider* other)
{
    Say("OnTriggerEnter", other, "");
}

void Impact::OnTriggerStay(TessalyEngine::Collider* other)
{
    Say("OnTriggerStay", other, "");
}

void Impact::OnTriggerExit(TessalyEngine::Collider* other)
{
    Say("OnTriggerExit", other, "");
}
} // namespace Game
