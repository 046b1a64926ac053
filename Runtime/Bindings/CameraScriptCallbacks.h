#pragma once

// Fills the camera module's slots of its script side: the managed camera class's pre-cull, pre-render and
// post-render callbacks, and the culling groups' events and collector handles.
void InstallCameraScriptCallbacks();
