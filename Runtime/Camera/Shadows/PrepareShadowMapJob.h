#pragma once
#include <optional>

#include "Runtime/Camera/Shadows/ShadowMapJobHeader.h"
#include "Runtime/Core/Geometry/AABB.h"

struct CameraCullingOutput;
struct GraphicsCaps;
struct VisibleLight;

// Builds the shadow work of a visible light with a shadow index for one camera render and schedules its
// setup job. Null when the light gets no shadow map: no receivers, no casters, or no way to store a point
// light's cube map. The receiver bounds and the culling output must outlive the setup job. Main thread.
ShadowMapJobHeader* PrepareShadowMapJob(CameraCullingOutput& output, const VisibleLight& light,
                                        const MinMaxAABB& receiverBounds);

// A point light's cube map format: 8-bit RGBA on the OpenGL ES devices, else the first float format the
// device renders to; none when nothing fits.
std::optional<ShadowMapFormat> SelectCubeShadowMapFormat(const GraphicsCaps& caps);
// Depth with hardware comparison when the device stores native shadow maps, else plain depth.
ShadowMapFormat SelectFlatShadowMapFormat(const GraphicsCaps& caps);
