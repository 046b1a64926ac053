#pragma once

// The scripting bridge's side of the seams that the object model and loading call for script
// components; the module's registration installs them.
void InstallScriptingBridges();
