#include "Runtime/Camera/Culling/CameraCullingParameters.h"

#include <algorithm>

void CameraCullingParameters::SetCullingPlanes(const Plane* planes, int count)
{
    cullingPlaneCount = std::clamp(count, 0, kMaxPlanes);
    std::copy(planes, planes + cullingPlaneCount, cullingPlanes);
    packedPlaneCount = cullingPlaneCount > 0 ? PackPlanes(cullingPlanes, cullingPlaneCount, packedPlanes) : 0;
}
