#pragma once

class EnlightenRuntimeManager;

// The player loop's realtime GI step: the runtime manager's frame update; nothing while the GI module
// is not started or after it shut down.
void RealtimeGIUpdateStep();

// The GI module's runtime manager: null before the module starts and after it shuts down.
EnlightenRuntimeManager* GetEnlightenRuntimeManager();
