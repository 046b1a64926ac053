#pragma once

class AsyncOperation;

// The engine's road from the runtime core to the first frame. Each stage that can fail prints its
// lines through the engine console and answers false; the shell, which called it, ends the process.
// Main thread only.

// The engine without graphics, from the application bundle: the managed runtime, the "res:" handler,
// then PlayerInitEngineNoGraphics over "<bundle>/Data". On failure the last line printed is
// "   engine intialization failed" (or the managed runtime's line).
bool EngineInitApplicationNoGraphics(const char* bundlePath);
bool PlayerInitEngineNoGraphics(const char* dataPath, const char* bundlePath);
// Class registration, the type and message tables, the managers' table and the player loop's steps.
// Runs its body once per process.
bool InitializeEngine();
// Run by InitializeEngine before the type registry numbers the classes.
void RegisterAllEngineClasses();
void RegisterBuiltinResourceFiles(const char* bundlePath);

// The graphics device and the engine's graphics; forceDirect runs graphics commands on the main
// thread.
bool EngineInitApplicationGraphics(bool forceDirect);
bool PlayerInitEngineGraphics();
// Runs its body once; later calls answer true at once.
bool InitializeEngineGraphics();
// The engine's graphics shut-down, once when InitializeEngineGraphics ran: the global shader state goes.
void CleanupEngineGraphics();

// Requests the first scene: in the background, held from activation, while the splash screen shows;
// otherwise loaded to completion before returning.
void EngineLoadApplication();
// Null unless asynchronous: the caller then holds the operation.
AsyncOperation* BeginLoadingFirstScene(bool async);
AsyncOperation* LoadFirstScene(bool async);
// Once per frame: lets the held first scene activate after the splash's first phase and releases it
// once it has loaded.
void UpdateFirstSceneActivation();
AsyncOperation* GetPendingFirstSceneOperation();

// The shell's graphics-ready callback (`callbackGfxInited`), called once the device exists.
using ShellNotifyFunction = void (*)();
void SetShellNotifyGfxInited(ShellNotifyFunction callback);

// Removes the "res:" handler from the file system root and frees it; nothing when there is none.
void RemoveResourceCatalogHandler();
