#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Bounds;
struct Color;
struct Rect;
struct Vector2;
struct Vector4;
} // namespace TessalyEngine

// TessalyEngine.Sprite, TessalyEngine.SpriteRenderer and TessalyEngine.Sprites.DataUtility
#define TESSALY_SPRITE_INTERNAL_CALLS(X)                                                                               \
    X(SpriteGetBounds, "TessalyEngine.Sprite", "INTERNAL_get_bounds", "(TessalyEngine.Bounds&)",                       \
      void(pravix::Object*, TessalyEngine::Bounds*))                                                                   \
    X(SpriteGetRect, "TessalyEngine.Sprite", "INTERNAL_get_rect", "(TessalyEngine.Rect&)",                             \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(SpriteGetPixelsPerUnit, "TessalyEngine.Sprite", "get_pixelsPerUnit", "()", float(pravix::Object*))               \
    X(SpriteGetTexture, "TessalyEngine.Sprite", "get_texture", "()", pravix::Object*(pravix::Object*))                 \
    X(SpriteGetAssociatedAlphaSplitTexture, "TessalyEngine.Sprite", "get_associatedAlphaSplitTexture", "()",           \
      pravix::Object*(pravix::Object*))                                                                                \
    X(SpriteGetTextureRect, "TessalyEngine.Sprite", "INTERNAL_get_textureRect", "(TessalyEngine.Rect&)",               \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(SpriteInternalGetTextureRectOffset, "TessalyEngine.Sprite", "Internal_GetTextureRectOffset",                     \
      "(TessalyEngine.Sprite,TessalyEngine.Vector2&)", void(pravix::Object*, TessalyEngine::Vector2*))                 \
    X(SpriteGetPacked, "TessalyEngine.Sprite", "get_packed", "()", bool(pravix::Object*))                              \
    X(SpriteGetBorder, "TessalyEngine.Sprite", "INTERNAL_get_border", "(TessalyEngine.Vector4&)",                      \
      void(pravix::Object*, TessalyEngine::Vector4*))                                                                  \
    X(SpriteRendererGetSpriteInternal, "TessalyEngine.SpriteRenderer", "GetSprite_INTERNAL", "()",                     \
      pravix::Object*(pravix::Object*))                                                                                \
    X(SpriteRendererSetSpriteInternal, "TessalyEngine.SpriteRenderer", "SetSprite_INTERNAL", "(TessalyEngine.Sprite)", \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(SpriteRendererGetColor, "TessalyEngine.SpriteRenderer", "INTERNAL_get_color", "(TessalyEngine.Color&)",          \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(SpriteRendererSetColor, "TessalyEngine.SpriteRenderer", "INTERNAL_set_color", "(TessalyEngine.Color&)",          \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(DataUtilityGetInnerUV, "TessalyEngine.Sprites.DataUtility", "INTERNAL_CALL_GetInnerUV",                          \
      "(TessalyEngine.Sprite,TessalyEngine.Vector4&)", void(pravix::Object*, TessalyEngine::Vector4*))                 \
    X(DataUtilityGetOuterUV, "TessalyEngine.Sprites.DataUtility", "INTERNAL_CALL_GetOuterUV",                          \
      "(TessalyEngine.Sprite,TessalyEngine.Vector4&)", void(pravix::Object*, TessalyEngine::Vector4*))                 \
    X(DataUtilityGetPadding, "TessalyEngine.Sprites.DataUtility", "INTERNAL_CALL_GetPadding",                          \
      "(TessalyEngine.Sprite,TessalyEngine.Vector4&)", void(pravix::Object*, TessalyEngine::Vector4*))                 \
    X(DataUtilityGetMinSize, "TessalyEngine.Sprites.DataUtility", "Internal_GetMinSize",                               \
      "(TessalyEngine.Sprite,TessalyEngine.Vector2&)", void(pravix::Object*, TessalyEngine::Vector2*))

namespace TessalyEngine::InternalCalls
{
TESSALY_SPRITE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
