#pragma once

// Starts the parts of the engine that the content tool writes and reads files with, once the runtime
// core (memory, main thread, registered initialisations) is up: the file system root, the classes of
// the object model and the settings, the manager table and the persistent manager.
// Once per process; later calls do nothing. Main thread.
void StartContentEngine();
