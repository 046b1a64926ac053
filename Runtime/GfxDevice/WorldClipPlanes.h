#pragma once

class GfxDeviceBase;
class Matrix4x4f;
struct Vector4f;

// The six planes of a view-projection, left, right, bottom, top, near, far: each (normal, distance)
// scaled to a unit normal, inside where the plane's value is positive.
void ExtractClipPlanes(const Matrix4x4f& viewProjection, Vector4f planes[6]);

// The world-space clip planes of the device's current view and device projection, into the built-in
// "tessaly_CameraWorldClipPlanes0" to "tessaly_CameraWorldClipPlanes5" values.
void ComputeWorldClipPlanes(GfxDeviceBase& device);
