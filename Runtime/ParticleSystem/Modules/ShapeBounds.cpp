#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/ParticleSystem/Modules/ShapeModule.h"

namespace
{
// The directions a shape's particles leave in, without a random direction.
void LeavingDirections(EmitterShapeType type, float coneSine, Vector3f& dLo, Vector3f& dHi)
{
    switch (type)
    {
    case kSphereVolume:
    case kSphereSurface:
    case kMeshAsset:
    case kCircleArea:
    case kCircleRim:
    case kRendererMesh:
    case kSkinnedRendererMesh:
        dLo = Vector3f(-1, -1, -1);
        dHi = Vector3f(1, 1, 1);
        break;
    case kHemisphereVolume:
    case kHemisphereSurface:
        dLo = Vector3f(-1, -1, 0);
        dHi = Vector3f(1, 1, 1);
        break;
    case kConeBase:
    case kConeBaseRim:
    case kConeVolume:
    case kConeSurface:
        dLo = Vector3f(-coneSine, -coneSine, 0);
        dHi = Vector3f(coneSine, coneSine, 1);
        break;
    case kBoxVolume:
    case kBoxSurface:
    case kBoxEdges:
        dLo = Vector3f(0, 0, 0);
        dHi = Vector3f(0, 0, 1);
        break;
    case kLineSegment:
        dLo = Vector3f(0, 0, 0);
        dHi = Vector3f(0, 1, 0);
        break;
    default:
        break;
    }
}
} // namespace

void ShapeModule::ExpandBounds(Vector3f& lo, Vector3f& hi, const Vector3f& scale, float travel[2]) const
{
    Vector3f shapeLo, shapeHi;
    const float coneSine = std::sin(angle * 0.017453292f);
    switch (type)
    {
    case kBoxVolume:
    case kBoxSurface:
    case kBoxEdges:
        shapeHi = Vector3f(boxX, boxY, boxZ) * 0.5f;
        shapeLo = -shapeHi;
        break;
    case kMeshAsset:
    case kRendererMesh:
    case kSkinnedRendererMesh:
        shapeLo = meshBounds.GetMin();
        shapeHi = meshBounds.GetMax();
        break;
    case kSphereVolume:
    case kSphereSurface:
        shapeLo = Vector3f(-radius, -radius, -radius);
        shapeHi = Vector3f(radius, radius, radius);
        break;
    case kHemisphereVolume:
    case kHemisphereSurface:
        shapeLo = Vector3f(-radius, -radius, 0);
        shapeHi = Vector3f(radius, radius, radius);
        break;
    case kConeBase:
    case kConeBaseRim:
        shapeLo = Vector3f(-radius, -radius, -0.0f);
        shapeHi = Vector3f(radius, radius, 0);
        break;
    case kConeVolume:
    case kConeSurface:
    {
        const float e = radius + length * coneSine;
        shapeLo = Vector3f(-e, -e, -0.0f);
        shapeHi = Vector3f(e, e, length * std::cos(angle * 0.017453292f));
        break;
    }
    case kCircleArea:
    case kCircleRim:
        shapeLo = Vector3f(-radius, -radius, -0.1f);
        shapeHi = Vector3f(radius, radius, 0.1f);
        break;
    case kLineSegment:
        shapeLo = Vector3f(-radius, -0.1f, -0.1f);
        shapeHi = Vector3f(radius, 0.1f, 0.1f);
        break;
    default:
        return;
    }
    for (int k = 0; k < 3; ++k)
    {
        // Component by component, without reordering for a negative factor.
        shapeLo[k] *= scale[k];
        shapeHi[k] *= scale[k];
    }

    // The directions particles can leave in, which the travel distances stretch the box along.
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f dLo(inf, inf, inf), dHi(-inf, -inf, -inf);
    const bool cone = type == kConeBase || type == kConeBaseRim;
    if (randomDirectionAmount > 0 && !cone)
    {
        dLo = Vector3f(-1, -1, -1);
        dHi = Vector3f(1, 1, 1);
        travel[0] = std::fabs(travel[0]);
        travel[1] = std::fabs(travel[1]);
    }
    else
        LeavingDirections(type, coneSine, dLo, dHi);
    for (int k = 0; k < 3; ++k)
    {
        shapeLo[k] = std::min(shapeLo[k], shapeLo[k] + dLo[k] * travel[1]);
        shapeHi[k] = std::max(shapeHi[k], shapeHi[k] + dHi[k] * travel[1]);
        const float a = dLo[k] * travel[0];
        const float b = dHi[k] * travel[0];
        shapeLo[k] = std::min(shapeLo[k], std::min(a, b));
        shapeHi[k] = std::max(shapeHi[k], std::max(a, b));
        lo[k] = std::min(lo[k], shapeLo[k]);
        hi[k] = std::max(hi[k], shapeHi[k]);
    }
}
