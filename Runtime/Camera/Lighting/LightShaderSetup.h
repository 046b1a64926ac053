#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/ShaderTextureInfo.h"

class GfxDevice;
class GlobalShaderState;
class KeywordBitSet;
class SharedLightData;
struct BuiltinShaderParamValues;
struct ForwardLightsBlock;
struct VertexLightRecord;
struct VisibleLight;

// What one light means to a draw: the device's built-in light values, the pass state's light keywords
// and "_LightTexture0", and for additive lights a scissor. Called by the thread that records the draw,
// each with the pass state it draws with; the values persist until the next writer.

constexpr int kMaxVertexLitLights = 8;

// Clears the five light keywords, then sets the one of the light's type and cookie (none for area lights).
void SetLightKeywords(const SharedLightData& light, KeywordBitSet& keywords);
// The light's world-to-light matrix; false, with out untouched, for a directional light without a cookie
// and for an area light.
bool ComputeWorldToLightMatrix(const SharedLightData& light, Matrix4x4f& out);
// "_LightColor0" from the light's record times the fade, and "_LightTexture0": the cookie, else the
// fallback of its type (spot or point); a directional light without a cookie and an area light leave it.
void SetLightColorAndTexture(const SharedLightData& light, BuiltinShaderParamValues& builtins,
                             GlobalShaderState& passState, const ShaderTextureInfo& cookie,
                             const ShaderTextureInfo& spotFallback, const ShaderTextureInfo& pointFallback, float fade);
// Everything one additive pass needs for one light.
void SetupForwardAddLight(const SharedLightData& light, BuiltinShaderParamValues& builtins,
                          GlobalShaderState& passState, const ShaderTextureInfo& cookie,
                          const ShaderTextureInfo& spotFallback, const ShaderTextureInfo& pointFallback, float fade);
// The main light and up to four vertex lights of a forward base pass.
void SetupForwardBaseLights(const ForwardLightsBlock& block, BuiltinShaderParamValues& builtins,
                            GlobalShaderState& passState, const ShaderTextureInfo& spotFallback,
                            const ShaderTextureInfo& pointFallback);
// Up to eight lights in view space, read against the current "tessaly_MatrixV"; count 0 clears them.
void SetupVertexLights(int count, const VertexLightRecord* lights, BuiltinShaderParamValues& builtins,
                       GlobalShaderState& passState);
// The same from visible lights, their colours faded, at most eight.
void SetupVertexLitPassLights(int count, const VisibleLight* const* lights, BuiltinShaderParamValues& builtins,
                              GlobalShaderState& passState);

// A light's screen rectangle (viewport units) as the device's scissor, in pixels of the viewport unless
// absolute. This system has no stereo device, so a light's first rectangle is the one to pass.
void SetLightScissorRect(const Rectf& rect, const Rectf& viewport, bool absolute, GfxDevice& device);
void RestoreScissorRect(bool wasEnabled, const RectInt& saved, GfxDevice& device);
