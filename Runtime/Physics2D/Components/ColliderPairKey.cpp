#include "Runtime/Physics2D/Components/ColliderPairKey.h"

#include "Runtime/Physics2D/Components/Collider2D.h"

ColliderPairKey MakeColliderPairKey(const Collider2D* a, const Collider2D* b)
{
    if (b->GetInstanceID() < a->GetInstanceID())
        return ColliderPairKey{b, a};
    return ColliderPairKey{a, b};
}
