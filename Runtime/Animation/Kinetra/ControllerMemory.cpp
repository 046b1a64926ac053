#include "Runtime/Animation/Kinetra/ControllerMemory.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Animation/Kinetra/KinetraBlobWriter.h"
#include "Runtime/Serialize/BlobSizeCounter.h"

namespace kinetra
{
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerMemory* memory = new (allocator.Allocate(sizeof(ControllerMemory), 8)) ControllerMemory();
    memory->m_LayerCount = constant.m_LayerCount;
    memory->m_StateMachineCount = constant.m_StateMachineCount;
    if (constant.m_StateMachineCount != 0)
    {
        void* slots = allocator.Allocate(constant.m_StateMachineCount * sizeof(OffsetPtr<StateMachineMemory>), 8);
        std::memset(slots, 0, constant.m_StateMachineCount * sizeof(OffsetPtr<StateMachineMemory>));
        memory->m_StateMachineMemory.Set(static_cast<OffsetPtr<StateMachineMemory>*>(slots));
    }
    if (constant.m_LayerCount != 0)
    {
        float* weights = static_cast<float*>(allocator.Allocate(constant.m_LayerCount * sizeof(float), 4));
        std::fill_n(weights, constant.m_LayerCount, 0.0f);
        memory->m_LayerWeights.Set(weights);
    }
    ValueArray* values = CreateValueArray(*constant.m_Values, allocator);
    if (values != nullptr && !constant.m_DefaultValues.IsNull())
        ValueArrayCopy(*constant.m_DefaultValues, *values);
    memory->m_Values.Set(values);
    for (uint32_t i = 0; i < constant.m_LayerCount; ++i)
        memory->m_LayerWeights[i] = constant.m_LayerArray[i]->m_DefaultWeight;
    for (uint32_t i = 0; i < constant.m_StateMachineCount; ++i)
        memory->m_StateMachineMemory[i].Set(CreateStateMachineMemory(*constant.m_StateMachineArray[i], allocator));
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        DestroyStateMachineMemory(memory->m_StateMachineMemory[i].Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    allocator.Deallocate(memory->m_LayerWeights.Get());
    allocator.Deallocate(memory->m_StateMachineMemory.Get());
    allocator.Deallocate(memory);
}

ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerInput* input = new (allocator.Allocate(sizeof(ControllerInput), 8)) ControllerInput();
    if (constant.m_LayerCount != 0)
    {
        void* requests = allocator.Allocate(constant.m_LayerCount * sizeof(GotoStateRequest), 4);
        input->m_GotoStateRequests = static_cast<GotoStateRequest*>(requests);
        for (uint32_t i = 0; i < constant.m_LayerCount; ++i)
            new (input->m_GotoStateRequests + i) GotoStateRequest();
    }
    return input;
}

void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    allocator.Deallocate(input->m_GotoStateRequests);
    allocator.Deallocate(input);
}

namespace
{
template <class Transfer> void TransferMembers(const ControllerMemory& memory, Transfer& transfer)
{
    transfer.U32(memory.m_StateMachineCount);
    if (transfer.Pointer(memory.m_StateMachineCount != 0 && !memory.m_StateMachineMemory.IsNull(), 8))
    {
        transfer.BeginArray(memory.m_StateMachineMemory.Get(),
                            memory.m_StateMachineCount * sizeof(OffsetPtr<StateMachineMemory>), 8);
        for (uint32_t i = 0; i < memory.m_StateMachineCount; ++i)
        {
            const StateMachineMemory* machine = memory.m_StateMachineMemory[i].Get();
            if (transfer.Pointer(machine != nullptr, 8))
                transfer.Target(*machine);
        }
        transfer.EndArray();
    }
    transfer.U32(memory.m_LayerCount);
    transfer.FloatArray(memory.m_LayerWeights.Get(), memory.m_LayerWeights.IsNull() ? 0 : memory.m_LayerCount);
    if (transfer.Pointer(!memory.m_Values.IsNull(), 8))
        transfer.Target(*memory.m_Values);
    transfer.U32(memory.m_FirstEval);
    transfer.Bool(memory.m_InPlayback);
}
} // namespace

void InlineSize(const ControllerMemory& memory, BlobSizeCounter& counter)
{
    KinetraInlineSize size(counter, 8);
    TransferMembers(memory, size);
}

void WriteBlob(const ControllerMemory& memory, KinetraBlobWriter& writer)
{
    BlobSizeCounter counter;
    InlineSize(memory, counter);
    writer.BeginRecord(&memory, static_cast<size_t>(counter.size), 8);
    TransferMembers(memory, writer);
    writer.EndRecord();
}
} // namespace kinetra
