#pragma once

// TessalyEngine.Object's explicit thread check: TessalyEngine.TessalyException "EnsureRunningOnMainThread
// can only be called from the main thread" on any thread but the one engine start-up recorded.
void ObjectEnsureRunningOnMainThread();
