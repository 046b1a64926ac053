#pragma once
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Wind/WindState.h"

// The names vegetation shaders read the wind under, assigned at the shader module's start-up.
const FastPropertyName& WindOutputPropertyName(WindOutput output);
const FastPropertyName& WindAnimationPropertyName();
const FastPropertyName& WindEnabledPropertyName();

void AssignWindShaderPropertyNames();
