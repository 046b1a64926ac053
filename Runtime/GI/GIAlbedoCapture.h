#pragma once
#include <cstdint>
#include <span>

#include "Runtime/GI/GIMetaPass.h"

struct TexelIdMap;

// The solver's surface colours captured by drawing a system's renderers with their meta pass into a
// temporary render texture with a unit orthographic projection, read back and turned into RGBA bytes.
// The output receives the post-processed pixels (see PostProcessGIImage). Main thread.
struct GICaptureRequest
{
    // The capture's size; even through every halving.
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    std::span<const GIMetaPassRenderer> m_Renderers;
    uint32_t m_PassFlags = 0;
    int32_t m_Halvings = 0;
    int32_t m_Dilations = 0;
    // 0 delivers the capture as read back; 1 dilates, then halves.
    int32_t m_PostProcess = 1;
    const TexelIdMap* m_TexelIds = nullptr;
};

// Fails, logging, without a rendering graphics device.
bool RenderAlbedo(const GICaptureRequest& request, uint8_t* output);
// Its caller runs it after RenderAlbedo succeeded.
bool RenderEmission(const GICaptureRequest& request, uint8_t* output);
// width x height x 4 bytes into output with flag 0, else the dilation and halvings of a copy.
bool PostProcessGIImage(const uint8_t* image, const GICaptureRequest& request, uint8_t* output);
