#pragma once
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

// How the light reaches the casters: along one direction, or out from one position.
enum ShadowCasterLightKind
{
    kDirectionalCasterLight,
    kPositionalCasterLight,
};

constexpr int kMaxShadowCasterPlanes = 10;

// The planes a renderer must be inside of to throw a shadow into the view: the frustum planes (left,
// right, bottom, top, near, far) that face the light, and the silhouette planes along the frustum edges
// between a plane that faces the light and one that does not. An excluded plane is not output, nor
// does it start silhouette planes. The near and far factors place the edges' endpoints of a perspective
// camera at those fractions of their distance from the camera. Returns the number of planes written.
int BuildShadowCasterPlanes(bool orthographic, const Plane (&frustumPlanes)[6], const Matrix4x4f& clipToWorld,
                            const Vector3f& cameraPosition, ShadowCasterLightKind lightKind,
                            const Vector3f& lightDirectionOrPosition, Plane (&planes)[kMaxShadowCasterPlanes],
                            const bool (&excludedPlanes)[6], float nearFactor, float farFactor);
