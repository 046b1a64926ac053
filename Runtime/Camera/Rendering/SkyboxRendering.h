#pragma once

class Camera;
class GfxDevice;
class Material;

// The skybox: the material drawn around the camera, out at infinity behind everything it drew. A
// shader of six unlit passes draws the six faces of a cube, pass f face f; any other draws the sphere with
// its unlit and base passes. The two vertex buffers are made at their first draw and kept until
// ReleaseSkyboxMeshes. Main thread.

// Nothing for a null material; the device's matrices are as they were afterwards.
void RenderSkybox(Material* material, Camera& camera);
// The skybox around the origin, a unit cube, through the device's view and projection, for one face of
// a cube render of the sky (faces +X, -X, +Y, -Y, +Z, -Z): a six-pass skybox draws that face's pass
// alone, any other all it draws. The sun is set up as for a camera; the world matrix is as it was.
void DrawSkyboxCubeFace(Material& material, int face);
// The render settings' sun as the light the skybox shader sees: "_LightColor0" (0 without a sun) and
// "_WorldSpaceLightPos0" (towards the sun; (0, 0, -1, 0) without one), no vertex lights, and a zero
// ambient probe.
void SetupSkyboxSunLight(GfxDevice& device);
// Deletes the two buffers through the current device; without one there is nothing left to delete.
void ReleaseSkyboxMeshes();
