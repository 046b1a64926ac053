#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

extern const ModuleRegistration kShadersModule;
