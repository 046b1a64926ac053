#pragma once

// The player's own steps of the frame's rendering and presenting; PlayerLoop.h has the frame routines
// they call. Main thread only.
void PresentIfPendingStep();
void SkinningStep();
void RenderFrameStep();
void ScreenshotStep();
void PresentStep();
