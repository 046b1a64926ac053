#pragma once

struct AABB;
struct RenderNode;
struct RenderObjectRecord;
struct Vector3f;

// What both deferred loops ask of a visible object to choose its passes and its shadows.
bool HasBakedLighting(const RenderNode& node);
bool ReceivesShadows(const RenderNode& node);
// By its view depth or the near side of its bounds; viewRow is the world-to-camera depth row.
bool WithinShadowDistance(const RenderObjectRecord& record, const RenderNode& node, const Vector3f& viewRow,
                          float shadowDistance);
// The shadow receivers' bounds grown to hold the box.
void GrowReceiverBounds(Vector3f& boundsMin, Vector3f& boundsMax, const AABB& box);
