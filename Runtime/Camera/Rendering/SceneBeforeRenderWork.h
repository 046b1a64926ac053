#pragma once

// What the frame does before its cameras render, so that the scene is as ready for a render from
// outside the camera list.
void RunSceneBeforeRenderWork();
