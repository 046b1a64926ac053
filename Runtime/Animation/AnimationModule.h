#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// The animation module's registration: the clip class, the clip's former field names and the human
// curve names; it starts the director's scheduler and stops it at clean-up.
extern const ModuleRegistration kAnimationModule;
