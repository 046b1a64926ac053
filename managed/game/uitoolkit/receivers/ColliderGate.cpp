#include "managed/game/uitoolkit/receivers/ColliderGate.h"

#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"

namespace Game
{
bool ColliderLetsEventsThrough(TessalyEngine::GameObject* gameObject)
{
    if (auto* collider = gameObject->GetComponent<TessalyEngine::Collider>())
        return collider->GetEnabled();
    if (auto* collider2D = gameObject->GetComponent<TessalyEngine::Collider2D>())
        return collider2D->GetEnabled();
    return false;
}
} // namespace Game
