#pragma once
#include <cstdint>

#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"

class GlobalShaderState;
class RenderTexture;

// A camera's image filters run as chains: each filter draws the image from one texture into the next,
// the last into the chain's final target, ping-ponging through temporaries of the pool. Main thread.
//
// usesIntermediate: the camera renders through intermediate targets whatever its filters.
// keepFinal: the camera drew straight into its own target and grabbed its image for the filters, so the
// after-opaque chain may write the image back there.

// Runs the stage's chain into the final target (null: the back buffer). Without post filters but with
// an intermediate target the post chain copies the image into the final target instead; the post chain
// gives both temporaries back.
void RenderImageFilters(ImageFilterState& state, GlobalShaderState& passState, RenderTexture* finalTarget,
                        bool usesIntermediate, CameraRenderLoop::ImageFilterStage stage, bool keepFinal, bool hdr);
// The texture the stage's chain starts from.
RenderTexture* GetImageFilterChainSource(const ImageFilterState& state, CameraRenderLoop::ImageFilterStage stage,
                                         bool usesIntermediate, bool keepFinal);
// "ImageEffects Temp" from the pool, of the current camera's pixel size, in the device's default colour or
// HDR format; null without a pool or a current camera.
RenderTexture* AcquireImageFilterTemporary(bool hdr, bool withDepth, int32_t samples);
