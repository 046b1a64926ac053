#pragma once

// Registers the iOS layer's answers into the engine's platform seams: the bundle and folders, the
// user defaults and the processor count. Runs before the runtime core starts.
void RegisterIOSPlatformServices();
