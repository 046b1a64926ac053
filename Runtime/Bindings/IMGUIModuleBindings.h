#pragma once

// Fills the immediate-mode GUI module's slot with what it answers from the managed GUI: the class of the
// managed GUIStyle, which script fields of that class are serialized as. Cleared again at clean-up.
void InstallIMGUIModule();
void UninstallIMGUIModule();
