#pragma once

// A light's importance offset in per-object light sorting: important lights first, not-important last.
float LightRenderModeBias(int renderMode);
// The falloff of point and spot lights over x = squared distance / squared range: 1 / (1 + 25x), faded
// linearly to 0 between x = 0.64 and x = 1.
float LightAttenuation(float x);
// The unfaded falloff of four lights at once: out[i] = 1 / (1 + 25 a[i] / b[i]).
void LightAttenuation4(const float (&a)[4], const float (&b)[4], float (&out)[4]);
