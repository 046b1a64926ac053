#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace pravix
{
template <class T> class Array;
} // namespace pravix

namespace TessalyEngine
{
struct Color;
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.Material
#define TESSALY_MATERIAL_INTERNAL_CALLS(X)                                                                             \
    X(MaterialCopyPropertiesFromMaterial, "TessalyEngine.Material", "CopyPropertiesFromMaterial",                      \
      "(TessalyEngine.Material)", void(pravix::Object*, pravix::Object*))                                              \
    X(MaterialDisableKeyword, "TessalyEngine.Material", "DisableKeyword", "(System.String)",                           \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(MaterialEnableKeyword, "TessalyEngine.Material", "EnableKeyword", "(System.String)",                             \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(MaterialGetRenderQueue, "TessalyEngine.Material", "get_renderQueue", "()", int32_t(pravix::Object*))             \
    X(MaterialGetShader, "TessalyEngine.Material", "get_shader", "()", pravix::Object*(pravix::Object*))               \
    X(MaterialGetShaderKeywords, "TessalyEngine.Material", "get_shaderKeywords", "()",                                 \
      pravix::Array<pravix::Ref<pravix::String>>*(pravix::Object*))                                                    \
    X(MaterialGetTexture, "TessalyEngine.Material", "GetTexture", "(System.Int32)",                                    \
      pravix::Object*(pravix::Object*, int32_t))                                                                       \
    X(MaterialHasProperty, "TessalyEngine.Material", "HasProperty", "(System.Int32)", bool(pravix::Object*, int32_t))  \
    X(MaterialGetColor, "TessalyEngine.Material", "INTERNAL_CALL_GetColor",                                            \
      "(TessalyEngine.Material,System.Int32,TessalyEngine.Color&)",                                                    \
      void(pravix::Object*, int32_t, TessalyEngine::Color*))                                                           \
    X(MaterialSetColor, "TessalyEngine.Material", "INTERNAL_CALL_SetColor",                                            \
      "(TessalyEngine.Material,System.Int32,TessalyEngine.Color&)",                                                    \
      void(pravix::Object*, int32_t, TessalyEngine::Color*))                                                           \
    X(MaterialSetTextureOffset, "TessalyEngine.Material", "INTERNAL_CALL_SetTextureOffset",                            \
      "(TessalyEngine.Material,System.String,TessalyEngine.Vector2&)",                                                 \
      void(pravix::Object*, pravix::String*, TessalyEngine::Vector2*))                                                 \
    X(MaterialSetTextureScale, "TessalyEngine.Material", "INTERNAL_CALL_SetTextureScale",                              \
      "(TessalyEngine.Material,System.String,TessalyEngine.Vector2&)",                                                 \
      void(pravix::Object*, pravix::String*, TessalyEngine::Vector2*))                                                 \
    X(MaterialInternalCreateWithMaterial, "TessalyEngine.Material", "Internal_CreateWithMaterial",                     \
      "(TessalyEngine.Material,TessalyEngine.Material)", void(pravix::Object*, pravix::Object*))                       \
    X(MaterialInternalCreateWithShader, "TessalyEngine.Material", "Internal_CreateWithShader",                         \
      "(TessalyEngine.Material,TessalyEngine.Shader)", void(pravix::Object*, pravix::Object*))                         \
    X(MaterialSetRenderQueue, "TessalyEngine.Material", "set_renderQueue", "(System.Int32)",                           \
      void(pravix::Object*, int32_t))                                                                                  \
    X(MaterialSetShader, "TessalyEngine.Material", "set_shader", "(TessalyEngine.Shader)",                             \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(MaterialSetFloat, "TessalyEngine.Material", "SetFloat", "(System.Int32,System.Single)",                          \
      void(pravix::Object*, int32_t, float))                                                                           \
    X(MaterialSetTexture, "TessalyEngine.Material", "SetTexture", "(System.Int32,TessalyEngine.Texture)",              \
      void(pravix::Object*, int32_t, pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_MATERIAL_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
