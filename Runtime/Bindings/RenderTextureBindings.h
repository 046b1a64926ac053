#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.RenderTexture's sizes: the stored values, which hold before the render
// texture's surfaces exist. A null or destroyed render texture raises the empty null-reference exception.

int32_t RenderTextureInternalGetWidth(pravix::Object* renderTexture);
int32_t RenderTextureInternalGetHeight(pravix::Object* renderTexture);
