#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.Graphics.

// The most instances one instanced mesh draw takes: 1023.
int32_t GraphicsInternalGetMaxDrawMeshInstanceCount();
// Null or destroyed arguments are null: no source copies the bound frame, no destination is the screen.
void GraphicsBlit(pravix::Object* source, pravix::Object* destination);
// Raises ArgumentException "material is null" for a null or destroyed material.
void GraphicsInternalBlitMaterial(pravix::Object* source, pravix::Object* destination, pravix::Object* material,
                                  int32_t pass, bool setTarget);
