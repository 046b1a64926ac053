#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/KeywordBitSet.h"

// The global keyword set and the global property sheet that cameras, lights and render loops set for
// every draw. One process-wide record, created with the graphics start-up and destroyed at its shut-down;
// written by the main thread's render loops, while jobs work on private copies (CopyFrom).
class GlobalShaderState
{
public:
    // Jobs' private copies take a temp label, so that copying the state into a frame's scratch
    // costs no heap request.
    explicit GlobalShaderState(MemLabel label = kMemShader) : properties(label) {}
    GlobalShaderState(const GlobalShaderState&) = delete;
    GlobalShaderState& operator=(const GlobalShaderState&) = delete;

    static void Create();
    static void Destroy();

    // Everything, the sheet as a full copy, into a record the caller owns.
    void CopyFrom(const GlobalShaderState& source);

    // The three render-loop fields travel with the record and its copies; nothing here reads them.
    int32_t renderLoopState = 0;
    KeywordBitSet keywords;
    ShaderPropertySheet properties;
    // On unless a render loop turns it off; while on, passes set their stencil state, else only its
    // reference.
    uint8_t renderLoopFlag = 1;
    // Set while rendering runs as jobs (the render loops read it inverted): passes then never remove
    // unsupported variants.
    uint8_t renderLoopInvertedFlag = 0;
    // Set while a rendering command buffer executes its commands.
    uint8_t executingCommandBuffer = 0;
};

// Null outside the graphics start-up's lifetime.
GlobalShaderState* GlobalShaderStateInstance();
