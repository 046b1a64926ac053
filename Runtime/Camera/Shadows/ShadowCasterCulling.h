#pragma once
#include <cstddef>

#include "Runtime/Graphics/Renderer/RendererSources.h"

class SharedLightData;
struct CameraCullingOutput;
struct ShadowCullingData;

// Visits the output's visible lights [first, end) in order: a visible light that casts shadows and has a
// shadow type gets the next shadow index and a shadowed-light record; any other gets -1. Returns how many
// records it appended. Main thread.
size_t AssignShadowIndices(CameraCullingOutput& output, size_t first, size_t end);

// Start the caster culling jobs of the output's shadowed-light records: the directional lights' records
// [0, recordCount), or the spot and point lights' [firstRecord, endRecord). Each record with renderers
// to test gets one job group, its caster culling fence; the records must not move until the fences are
// done, so the output reserves room for all of them before the first is appended. Nothing is scheduled
// on the vertex-lit path. Main thread.
void ScheduleShadowCasterCulling(size_t recordCount, CameraCullingOutput& output);
void ScheduleLocalShadowCasterCulling(size_t firstRecord, size_t endRecord, CameraCullingOutput& output);

// Hands the light's casters to the visible-renderer callbacks of their renderer types, once per type,
// with the current camera and the light's world-to-local matrix. The casters' fence must be done.
void InvokeShadowCasterCallbacks(const VisibleIndexList (&casters)[kRendererSourceCount],
                                 const ShadowCullingData& shadowCullData, const SharedLightData& light);
