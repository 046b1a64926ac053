#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Fills what the views of the UI library provide below them: rendering views for the display manager's
// external displays, the screen manager's allowed-orientation hook (the interface rotates to the
// device), and the Metal path (the display-surface backend for Metal, the Metal device's provider and
// frame calls, the reader of presented Metal frames). Needs the
// Metal backend's registration; the Metal entries are only reached when Metal is the selected API.
void RegisterShellUIModule();
