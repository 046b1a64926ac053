#pragma once

// Modules that keep their own table of managed classes (the engine core, physics, text, ...) register
// how to fill it and how to clear it. The scripting manager runs the build list once its images are
// open; the clear list is for a domain unload, which the player never performs. Main thread.
using ManagedTypeTableCallback = void (*)();

// Either may be null. A full list reports "Callback registration failed. Increase kMaxCallback.".
void RegisterManagedTypeTableCallbacks(ManagedTypeTableCallback build, ManagedTypeTableCallback clear);
void UnregisterManagedTypeTableCallbacks(ManagedTypeTableCallback build, ManagedTypeTableCallback clear);
void RunManagedTypeTableBuildCallbacks();
void RunManagedTypeTableClearCallbacks();
