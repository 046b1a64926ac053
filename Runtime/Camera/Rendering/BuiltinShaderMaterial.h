#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"

class Material;
class Shader;

// The hidden material of a built-in shader setting (a render path, halos, flares): created in the slot
// on first use, switched when the setting names another shader. A shader whose active sub-shader has
// fewer passes than needed is reported and the slot keeps what it held.
void GetBuiltinShaderMaterial(PPtr<Shader> shader, Material*& slot, int32_t passesNeeded);

// The material of one of the graphics settings' built-in shaders (a GraphicsSettings kind) in the slot, or
// null when there are no settings, the setting names no shader or, with needsMode, is off, or its shader
// has fewer passes than needed.
Material* GetGraphicsSettingsMaterial(int32_t kind, Material*& slot, int32_t passesNeeded, bool needsMode);
