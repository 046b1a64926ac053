#include "managed/game/world/Prober.h"

#include <cstdio>
#include <string>

#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Physics.h"
#include "managed/engine/Physics2D.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(Prober, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void Prober::SayHit(const char* what, const TessalyEngine::RaycastHit& hit)
{
    const std::string self = GetGameObject()->GetName()->ToUTF8();
    const std::string target = hit.GetCollider()->GetGameObject()->GetName()->ToUTF8();
    char line[160];
    std::snprintf(line, sizeof(line), "%s: %s %s at %.2f", self.c_str(), what, target.c_str(),
                  static_cast<double>(hit.GetDistance()));
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line));
}

void Prober::SayHit2D(const TessalyEngine::RaycastHit2D& hit)
{
    const std::string self = GetGameObject()->GetName()->ToUTF8();
    const std::string target = hit.GetCollider()->GetGameObject()->GetName()->ToUTF8();
    char line[160];
    std::snprintf(line, sizeof(line), "%s: Raycast2D %s at %.2f", self.c_str(), target.c_str(),
                  static_cast<double>(hit.distance));
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line));
}

void Prober::Start()
{
    const TessalyEngine::Vector3 origin = GetTransform()->GetPosition();
    const TessalyEngine::Vector3 forward(0.0f, 0.0f, 1.0f);
    TessalyEngine::RaycastHit nearest{};
    if (TessalyEngine::Physics::Raycast(origin, forward, nearest))
        SayHit("Raycast", nearest);
    pravix::Array<TessalyEngine::RaycastHit>* all = TessalyEngine::Physics::RaycastAll(origin, forward);
    for (int32_t i = 0; i < all->Length(); i++)
        SayHit("RaycastAll", (*all)[i]);
    const TessalyEngine::RaycastHit2D flat = TessalyEngine::Physics2D::Raycast(
        TessalyEngine::Vector2(origin.x, origin.y), TessalyEngine::Vector2(1.0f, 0.0f));
    if (flat.GetCollider() != nullptr)
        SayHit2D(flat);
}
} // namespace Game
