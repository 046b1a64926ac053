#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/StateMachineMemory.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

struct BlobSizeCounter;

namespace kinetra
{
enum ControllerFirstEval : uint32_t
{
    kNotEvaluated = 0,
    kFirstEvaluation = 1,
    kEvaluatedBefore = 2,
};

// What a controller instance keeps from frame to frame, and what the recorder saves.
struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
    uint32_t m_FirstEval = kNotEvaluated;
    bool m_InPlayback = false;
};

// A jump a script asked for, one per layer; state id 0 is none.
struct GotoStateRequest
{
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0;
    float m_TransitionDuration = 0;
    float m_TransitionTime = 0;
    float m_TimeOffset = 0; // seconds of the target state already played
    bool m_FixedTransitionDuration = false;
};

// What the controller playable hands to the evaluation.
struct ControllerInput
{
    float m_Speed = 1;
    uint64_t m_Reserved[2] = {0, 0};
    GotoStateRequest* m_GotoStateRequests = nullptr;
};

static_assert(sizeof(ControllerMemory) == 48);
static_assert(sizeof(GotoStateRequest) == 24 && alignof(GotoStateRequest) == 4 && sizeof(ControllerInput) == 32);

// Weights and parameters from the constant's defaults, one memory per state machine.
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator);
// For a memory built piece by piece; a flattened image is one block its owner frees at once.
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator);

class KinetraBlobWriter;
// The record, the state machine slots each followed by its memory, the layer weights, the values.
void WriteBlob(const ControllerMemory& memory, KinetraBlobWriter& writer);
void InlineSize(const ControllerMemory& record, BlobSizeCounter& counter);
} // namespace kinetra
