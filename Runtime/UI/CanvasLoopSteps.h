#pragma once

// The canvas module's steps and hooks of the player loop, which the player puts in their slots.
namespace UI
{
// Slots 22 and 64, the canvas list pass: every root canvas whose renderers changed brings its batches up
// to date, so that scripts of the frame see their elements' depths.
void CanvasListPassStep();
// Hook 99: the same pass, before the will-render callback, for the canvases drawn by cameras.
void CameraCanvasesPassStep();
// Hook 100: the managed will-render-canvases callback, then every canvas's update.
void WillRenderCanvasesStep();
// Hooks 101 and 102: the canvases drawn in front of a camera or in the world get batch renderers for the
// on-screen cameras, and for the off-screen ones.
void PrepareOnScreenCameraCanvasesStep();
void PrepareOffScreenCameraCanvasesStep();
// Hook 103: the display's overlay canvases.
void DrawOverlayCanvasesHook(int displayIndex);
} // namespace UI
