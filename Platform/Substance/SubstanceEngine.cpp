#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "Platform/Substance/SubstanceGraph.h"
#include "Platform/Substance/SubstanceKitLog.h"

namespace substance
{
struct EngineContext
{
    EngineCallbacks callbacks{};
};

struct Handle
{
    EngineContext* context = nullptr;
    LinkedGraph graph;
    std::vector<std::array<float, 4>> values;
    std::vector<InputImage*> images;
    std::vector<uint32_t> queue;
    MemoryBudget budget{};
    MemoryBudget pendingBudget{};
    bool budgetPending = false;
};

namespace
{
using Colour = std::array<float, 4>;

// Largest side the kit computes: "$outputsize" is clamped to 2^12.
constexpr int kMaxSizeLog2 = 12;
constexpr int kDefaultSizeLog2 = 8;

const GraphInput* FindInput(const Handle& handle, uint32_t uid, size_t* index = nullptr)
{
    for (size_t i = 0; i < handle.graph.inputs.size(); ++i)
    {
        if (handle.graph.inputs[i].uid == uid)
        {
            if (index != nullptr)
                *index = i;
            return &handle.graph.inputs[i];
        }
    }
    return nullptr;
}

const LinkedConstant* FindConstant(const Handle& handle, uint32_t uid)
{
    for (const LinkedConstant& constant : handle.graph.constants)
    {
        if (constant.uid == uid)
            return &constant;
    }
    return nullptr;
}

const Node* FindNode(const Handle& handle, uint32_t uid)
{
    for (const Node& node : handle.graph.nodes)
    {
        if (node.uid == uid)
            return &node;
    }
    return nullptr;
}

const LinkedOutput* FindOutput(const Handle& handle, uint32_t uid)
{
    for (const LinkedOutput& output : handle.graph.outputs)
    {
        if (output.uid == uid)
            return &output;
    }
    return nullptr;
}

bool Validate(const Handle& handle)
{
    auto isValue = [&](uint32_t uid)
    {
        const GraphInput* input = FindInput(handle, uid);
        return (input != nullptr && input->type != kInputImage) || FindConstant(handle, uid) != nullptr;
    };
    for (const Node& node : handle.graph.nodes)
    {
        for (const Operand* operand : {&node.first, &node.second})
        {
            if (operand->isInput && !isValue(operand->inputUID))
                return false;
        }
        if (node.kind == kNodeBlend)
        {
            const GraphInput* image = FindInput(handle, node.imageInputUID);
            if (image == nullptr || image->type != kInputImage)
                return false;
        }
    }
    for (const LinkedOutput& output : handle.graph.outputs)
    {
        if (output.format != kFormatRGBA8 || output.mipmaps < 0)
            return false;
        for (const ChannelEntry& channel : output.shuffle.channels)
        {
            if (FindNode(handle, channel.sourceUID) == nullptr)
                return false;
        }
    }
    return true;
}

// The value of a named input or constant, or false when the graph has none of that name.
bool FindValueByName(const Handle& handle, const char* name, Colour& value)
{
    for (size_t i = 0; i < handle.graph.inputs.size(); ++i)
    {
        if (handle.graph.inputs[i].name == name)
        {
            value = handle.values[i];
            return true;
        }
    }
    for (const LinkedConstant& constant : handle.graph.constants)
    {
        if (constant.name == name)
        {
            for (int c = 0; c < 4; ++c)
                value[c] = static_cast<float>(constant.value[c]);
            return true;
        }
    }
    return false;
}

Colour OperandValue(const Handle& handle, const Operand& operand)
{
    if (!operand.isInput)
        return {operand.value[0], operand.value[1], operand.value[2], operand.value[3]};
    size_t index = 0;
    if (FindInput(handle, operand.inputUID, &index) != nullptr)
        return handle.values[index];
    const LinkedConstant* constant = FindConstant(handle, operand.inputUID);
    Colour value{};
    for (int c = 0; c < 4; ++c)
        value[c] = static_cast<float>(constant->value[c]);
    return value;
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

Colour Mix(const Colour& a, const Colour& b, float t)
{
    Colour out;
    for (int c = 0; c < 4; ++c)
        out[c] = a[c] + (b[c] - a[c]) * t;
    return out;
}

// One node's operands, resolved once per computation.
struct NodeState
{
    const Node* node = nullptr;
    Colour first{};
    Colour second{};
    const InputImage* image = nullptr;
};

struct Computation
{
    int width = 1;
    int height = 1;
    uint32_t seed = 0;
    std::map<uint32_t, NodeState> nodes;
};

Colour Evaluate(const Computation& computation, const NodeState& state, int x, int y)
{
    switch (state.node->kind)
    {
    case kNodeSolid:
        return state.first;
    case kNodeGradient:
        return Mix(state.first, state.second,
                   computation.width > 1 ? static_cast<float>(x) / static_cast<float>(computation.width - 1) : 0.0f);
    case kNodeNoise:
        return Mix(state.first, state.second,
                   static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), computation.seed) >> 8) /
                       static_cast<float>(0xFFFFFF));
    case kNodeBlend:
        break;
    }
    Colour sample{0, 0, 0, 1};
    const InputImage* image = state.image;
    if (image != nullptr && image->pixels != nullptr && image->width > 0 && image->height > 0)
    {
        const int64_t sx = static_cast<int64_t>(x) * image->width / computation.width;
        const int64_t sy = static_cast<int64_t>(y) * image->height / computation.height;
        const uint8_t* pixel = image->pixels + (sy * image->width + sx) * 4;
        for (int c = 0; c < 4; ++c)
            sample[c] = static_cast<float>(pixel[c]) / 255.0f;
    }
    return Mix(sample, state.first, std::clamp(state.second[0], 0.0f, 1.0f));
}

uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

int FullChain(int width, int height)
{
    int count = 1;
    for (int size = std::max(width, height); size > 1; size >>= 1)
        ++count;
    return count;
}

Computation Prepare(Handle& handle)
{
    Computation computation;
    Colour size{};
    int log2Width = kDefaultSizeLog2;
    int log2Height = kDefaultSizeLog2;
    if (FindValueByName(handle, "$outputsize", size))
    {
        log2Width = std::clamp(static_cast<int>(size[0]), 0, kMaxSizeLog2);
        log2Height = std::clamp(static_cast<int>(size[1]), 0, kMaxSizeLog2);
    }
    computation.width = 1 << log2Width;
    computation.height = 1 << log2Height;
    Colour seed{};
    if (FindValueByName(handle, "$randomseed", seed))
        computation.seed = static_cast<uint32_t>(static_cast<int32_t>(seed[0]));
    return computation;
}

NodeState& Resolve(Handle& handle, Computation& computation, uint32_t uid)
{
    auto [it, added] = computation.nodes.try_emplace(uid);
    NodeState& state = it->second;
    if (!added)
        return state;
    state.node = FindNode(handle, uid);
    state.first = OperandValue(handle, state.node->first);
    state.second = OperandValue(handle, state.node->second);
    size_t index = 0;
    if (state.node->kind == kNodeBlend && FindInput(handle, state.node->imageInputUID, &index) != nullptr &&
        handle.images[index] != nullptr)
    {
        InputImage* image = handle.images[index];
        if (handle.context->callbacks.inputImage != nullptr)
            handle.context->callbacks.inputImage(&handle, *image);
        state.image = image;
    }
    return state;
}

Error ComputeOutput(Handle& handle, Computation& computation, const LinkedOutput& output)
{
    const int width = computation.width;
    const int height = computation.height;
    const int chain = FullChain(width, height);
    const int levels = output.mipmaps == 0 ? chain : std::min(output.mipmaps, chain);
    size_t bytes = 0;
    for (int level = 0; level < levels; ++level)
        bytes +=
            static_cast<size_t>(std::max(width >> level, 1)) * static_cast<size_t>(std::max(height >> level, 1)) * 4;
    uint8_t* pixels = static_cast<uint8_t*>(handle.context->callbacks.allocate(bytes, 16));
    if (pixels == nullptr)
        return kErrorOutOfMemory;

    const NodeState* sources[4];
    for (int c = 0; c < 4; ++c)
        sources[c] = &Resolve(handle, computation, output.shuffle.channels[c].sourceUID);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            uint8_t* out = pixels + (static_cast<size_t>(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c)
            {
                const ChannelEntry& channel = output.shuffle.channels[c];
                float value = Evaluate(computation, *sources[c], x, y)[channel.sourceChannel];
                if (output.shuffle.levelsEnabled != 0)
                    value = channel.levelLow + (channel.levelHigh - channel.levelLow) * value;
                out[c] = ToByte(value);
            }
        }
    }
    // Each further level is the 2×2 box average of the one above it.
    uint8_t* above = pixels;
    int aboveWidth = width;
    int aboveHeight = height;
    for (int level = 1; level < levels; ++level)
    {
        const int w = std::max(aboveWidth >> 1, 1);
        const int h = std::max(aboveHeight >> 1, 1);
        uint8_t* current = above + static_cast<size_t>(aboveWidth) * aboveHeight * 4;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                for (int c = 0; c < 4; ++c)
                {
                    unsigned sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                    {
                        for (int dx = 0; dx < 2; ++dx)
                        {
                            const int sx = std::min(x * 2 + dx, aboveWidth - 1);
                            const int sy = std::min(y * 2 + dy, aboveHeight - 1);
                            sum += above[(static_cast<size_t>(sy) * aboveWidth + sx) * 4 + c];
                        }
                    }
                    current[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        above = current;
        aboveWidth = w;
        aboveHeight = h;
    }

    TextureResult result{};
    result.pixels = pixels;
    result.width = static_cast<uint16_t>(width);
    result.height = static_cast<uint16_t>(height);
    result.pixelFormat = kFormatRGBA8;
    result.mipCount = static_cast<uint8_t>(output.mipmaps == 0 ? 0 : levels);
    handle.context->callbacks.outputComputed(&handle, output.uid, result);
    return kErrorNone;
}
} // namespace

Error EngineContextCreate(const EngineCallbacks& callbacks, EngineContext** context)
{
    if (context == nullptr || callbacks.allocate == nullptr || callbacks.outputComputed == nullptr)
        return kErrorInvalidArgument;
    *context = new EngineContext();
    (*context)->callbacks = callbacks;
    return kErrorNone;
}

Error EngineContextRelease(EngineContext* context)
{
    delete context;
    return kErrorNone;
}

Error substanceHandleInit(EngineContext* context, const void* bytes, size_t size, Handle** handle)
{
    if (const Error e = EnterOperation(kOpHandleInit))
        return e;
    if (context == nullptr || bytes == nullptr || handle == nullptr)
        return kErrorInvalidArgument;
    if (reinterpret_cast<uintptr_t>(bytes) % 8 != 0)
        return kErrorMisaligned;
    Handle* made = new Handle();
    made->context = context;
    if (!ReadLinkedGraph(bytes, size, made->graph) || !Validate(*made))
    {
        delete made;
        return kErrorBadLinkedData;
    }
    for (const GraphInput& input : made->graph.inputs)
        made->values.push_back({input.defaults[0], input.defaults[1], input.defaults[2], input.defaults[3]});
    made->images.assign(made->graph.inputs.size(), nullptr);
    *handle = made;
    return kErrorNone;
}

Error HandleRelease(Handle* handle)
{
    if (const Error e = EnterOperation(kOpReleaseHandle))
        return e;
    delete handle;
    return kErrorNone;
}

Error HandleGetInputDesc(Handle* handle, uint32_t index, InputDesc* desc)
{
    if (const Error e = EnterOperation(kOpGetInputDesc))
        return e;
    if (handle == nullptr || desc == nullptr || index >= handle->graph.inputs.size())
        return kErrorInvalidArgument;
    desc->uid = handle->graph.inputs[index].uid;
    desc->type = handle->graph.inputs[index].type;
    return kErrorNone;
}

Error HandleSetInput(Handle* handle, uint32_t flags, uint32_t index, int type, const void* value)
{
    if (const Error e = EnterOperation(kOpSetInput))
        return e;
    if (handle == nullptr || index >= handle->graph.inputs.size() || handle->graph.inputs[index].type != type)
        return kErrorInvalidArgument;
    if (flags == kSetInputHint)
        return kErrorNone;
    if (flags != kSetInputValue)
        return kErrorInvalidArgument;
    if (type == kInputImage)
    {
        handle->images[index] = static_cast<InputImage*>(const_cast<void*>(value));
        return kErrorNone;
    }
    if (value == nullptr)
        return kErrorInvalidArgument;
    std::array<float, 4>& stored = handle->values[index];
    if (IsIntegerInput(type))
    {
        int32_t integers[4];
        std::memcpy(integers, value, sizeof(integers));
        for (int c = 0; c < 4; ++c)
            stored[c] = static_cast<float>(integers[c]);
    }
    else
    {
        std::memcpy(stored.data(), value, sizeof(float) * 4);
    }
    return kErrorNone;
}

Error HandleQueueOutputs(Handle* handle, uint32_t flags, const uint32_t* uids, size_t count)
{
    if (const Error e = EnterOperation(kOpQueueOutputs))
        return e;
    if (handle == nullptr || (uids == nullptr && count != 0) || (flags != kQueueOutputs && flags != kQueueHint))
        return kErrorInvalidArgument;
    for (size_t i = 0; i < count; ++i)
    {
        if (FindOutput(*handle, uids[i]) == nullptr)
            return kErrorUnknownUID;
    }
    if (flags == kQueueHint)
        return kErrorNone;
    for (size_t i = 0; i < count; ++i)
    {
        if (std::find(handle->queue.begin(), handle->queue.end(), uids[i]) == handle->queue.end())
            handle->queue.push_back(uids[i]);
    }
    return kErrorNone;
}

Error HandleCompute(Handle* handle, uint32_t flags)
{
    if (const Error e = EnterOperation(kOpCompute))
        return e;
    if (handle == nullptr || flags != 0)
        return kErrorInvalidArgument;
    if (handle->budgetPending)
    {
        handle->budget = handle->pendingBudget;
        handle->budgetPending = false;
    }
    std::vector<uint32_t> queue;
    queue.swap(handle->queue);
    Computation computation = Prepare(*handle);
    for (uint32_t uid : queue)
    {
        if (const Error e = ComputeOutput(*handle, computation, *FindOutput(*handle, uid)))
            return e;
    }
    return kErrorNone;
}

Error HandleClearQueue(Handle* handle)
{
    if (const Error e = EnterOperation(kOpClearQueue))
        return e;
    if (handle == nullptr)
        return kErrorInvalidArgument;
    handle->queue.clear();
    return kErrorNone;
}

Error HandleSetMemoryBudget(Handle* handle, uint32_t flags, const MemoryBudget& budget)
{
    if (const Error e = EnterOperation(kOpSetMemoryBudget))
        return e;
    if (handle == nullptr || flags != 0)
        return kErrorInvalidArgument;
    handle->pendingBudget = budget;
    handle->budgetPending = true;
    RecordMemoryBudget(budget);
    return kErrorNone;
}
} // namespace substance
