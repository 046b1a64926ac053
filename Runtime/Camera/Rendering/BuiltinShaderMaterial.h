#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"

class Material;
class Shader;

// The hidden material of a built-in shader setting (a render path, halos, flares): created in the slot
// on first use, switched when the setting names another shader. A shader whose active sub-shader has
// fewer passes than needed is reported and the slot keeps what it held.
void GetBuiltinShaderMaterial(PPtr<Shader> shader, Material*& slot, int32_t passesNeeded);
