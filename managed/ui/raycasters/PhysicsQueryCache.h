#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Ray.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/RaycastHit2D.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine::UI
{
// The physics queries the UI's raycasters use, each resolved once and possibly empty, so the package
// works whether or not a physics module answers. Main thread.
class PhysicsQueryCache
{
public:
    using Raycast3D = bool (*)(Ray ray, RaycastHit& hit, float length, int32_t layerMask);
    using Raycast2D = RaycastHit2D (*)(Vector2 origin, Vector2 direction, float length, int32_t layerMask);
    // Writes the hits into the array from its first element, as many as it holds (none into null), and
    // returns the count of all of them, which may exceed its length: a caller that keeps its array
    // allocates nothing while the count does not grow.
    using RaycastAll3D = int32_t (*)(Ray ray, float length, int32_t layerMask, pravix::Array<RaycastHit>* hits);
    using RayIntersectionAll2D = pravix::Array<RaycastHit2D>* (*)(Ray ray, float length, int32_t layerMask);

    static PhysicsQueryCache& GetInstance();

    Raycast3D m_Raycast3D = nullptr;
    RaycastAll3D m_RaycastAll3D = nullptr;
    Raycast2D m_Raycast2D = nullptr;
    RayIntersectionAll2D m_RayIntersectionAll2D = nullptr;

private:
    PhysicsQueryCache();
};
} // namespace TessalyEngine::UI
