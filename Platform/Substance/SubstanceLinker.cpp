#include <algorithm>
#include <cstring>
#include <map>

#include "Platform/Substance/SubstanceGraph.h"
#include "Platform/Substance/SubstanceKitLog.h"

namespace substance
{
struct LinkerContext
{
    UidCollisionCallback collision = nullptr;
    void* userValue = nullptr;
};

struct LinkerHandle
{
    LinkerContext* context = nullptr;
    std::vector<GraphInput> inputs;
    std::vector<LinkedConstant> constants;
    std::vector<Node> nodes;
    std::vector<LinkedOutput> shuffled;
    std::vector<uint32_t> selected;
    // Whole words, so the bytes handed out are 8-byte aligned as the engine wants them.
    std::vector<uint64_t> linked;
    uint32_t nextFreeUID = 1;
};

namespace
{
bool IsInUse(const LinkerHandle& handle, uint32_t uid)
{
    auto has = [uid](const auto& records)
    { return std::any_of(records.begin(), records.end(), [uid](const auto& r) { return r.uid == uid; }); };
    return has(handle.inputs) || has(handle.constants) || has(handle.nodes) || has(handle.shuffled);
}

uint32_t FreshUID(LinkerHandle& handle)
{
    while (handle.nextFreeUID == 0 || IsInUse(handle, handle.nextFreeUID))
        ++handle.nextFreeUID;
    return handle.nextFreeUID++;
}

// A UID already taken in the handle is renumbered and reported; the graph's references follow it.
uint32_t Claim(LinkerHandle& handle, uint32_t wanted, CollisionKind kind)
{
    if (!IsInUse(handle, wanted))
        return wanted;
    const uint32_t uid = FreshUID(handle);
    if (handle.context->collision != nullptr)
        handle.context->collision(handle.context->userValue, kind, wanted, uid);
    return uid;
}

bool IsNode(const LinkerHandle& handle, uint32_t uid)
{
    return std::any_of(handle.nodes.begin(), handle.nodes.end(), [uid](const Node& n) { return n.uid == uid; });
}

bool IsShuffled(const LinkerHandle& handle, uint32_t uid)
{
    return std::any_of(handle.shuffled.begin(), handle.shuffled.end(),
                       [uid](const LinkedOutput& o) { return o.uid == uid; });
}
} // namespace

Error LinkerContextCreate(uint32_t version, int target, LinkerContext** context)
{
    if (const Error e = EnterOperation(kOpLinkerContextCreate))
        return e;
    if (context == nullptr)
        return kErrorInvalidArgument;
    if (version != kContextVersion || target != kLinkerTarget)
        return kErrorBadVersion;
    *context = new LinkerContext();
    return kErrorNone;
}

Error LinkerContextRelease(LinkerContext* context)
{
    if (const Error e = EnterOperation(kOpReleaseLinkerContext))
        return e;
    delete context;
    return kErrorNone;
}

Error LinkerContextSetCallback(LinkerContext* context, int kind, UidCollisionCallback callback, void* userValue)
{
    if (const Error e = EnterOperation(kOpLinkerContextSetCallback))
        return e;
    if (context == nullptr || kind != kCallbackUidCollision)
        return kErrorInvalidArgument;
    context->collision = callback;
    context->userValue = userValue;
    return kErrorNone;
}

Error LinkerHandleCreate(LinkerContext* context, LinkerHandle** handle)
{
    if (const Error e = EnterOperation(kOpLinkerHandleCreate))
        return e;
    if (context == nullptr || handle == nullptr)
        return kErrorInvalidArgument;
    *handle = new LinkerHandle();
    (*handle)->context = context;
    return kErrorNone;
}

Error LinkerHandleRelease(LinkerHandle* handle)
{
    if (const Error e = EnterOperation(kOpReleaseLinkerHandle))
        return e;
    delete handle;
    return kErrorNone;
}

Error substanceLinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* bytes, size_t size)
{
    if (const Error e = EnterOperation(kOpPushAssembly))
        return e;
    if (handle == nullptr || (bytes == nullptr && size != 0))
        return kErrorInvalidArgument;
    std::vector<Graph> graphs;
    if (!ReadPackage(bytes, size, graphs))
        return kErrorBadPackage;
    for (Graph& graph : graphs)
    {
        std::map<uint32_t, uint32_t> renumbered;
        for (GraphInput& input : graph.inputs)
        {
            const uint32_t uid = Claim(*handle, input.uid, kCollisionInput);
            renumbered[input.uid] = uid;
            input.uid = uid;
            handle->inputs.push_back(input);
        }
        for (Node& node : graph.nodes)
        {
            node.uid = Claim(*handle, node.uid, kCollisionOutput);
            for (Operand* operand : {&node.first, &node.second})
            {
                if (operand->isInput)
                    operand->inputUID = renumbered[operand->inputUID];
            }
            if (node.kind == kNodeBlend)
                node.imageInputUID = renumbered[node.imageInputUID];
            handle->nodes.push_back(node);
        }
    }
    return kErrorNone;
}

Error LinkerHandleShuffleOutput(LinkerHandle* handle, int formatCode, int mipmaps, int constant,
                                const ChannelShuffle& shuffle, uint32_t* newUID)
{
    if (const Error e = EnterOperation(kOpShuffleOutput))
        return e;
    if (handle == nullptr || newUID == nullptr || constant != kShuffleConstant || mipmaps < 0)
        return kErrorInvalidArgument;
    if (formatCode != kFormatRGBA8)
    {
        const bool known = formatCode == kFormatDXT1 || formatCode == kFormatPVRTC4 || formatCode == kFormatPVRTC2 ||
                           formatCode == kFormatDXT5;
        return known ? kErrorUnsupportedFormat : kErrorInvalidArgument;
    }
    for (const ChannelEntry& channel : shuffle.channels)
    {
        if (channel.sourceChannel > 3)
            return kErrorInvalidArgument;
        if (!IsNode(*handle, channel.sourceUID))
            return kErrorUnknownUID;
    }
    LinkedOutput output;
    output.uid = FreshUID(*handle);
    output.format = formatCode;
    output.mipmaps = mipmaps;
    output.shuffle = shuffle;
    handle->shuffled.push_back(output);
    *newUID = output.uid;
    return kErrorNone;
}

Error LinkerHandleSetConstantInput(LinkerHandle* handle, uint32_t inputUID, const int32_t (&value)[4])
{
    if (const Error e = EnterOperation(kOpSetConstantInput))
        return e;
    if (handle == nullptr)
        return kErrorInvalidArgument;
    auto it = std::find_if(handle->inputs.begin(), handle->inputs.end(),
                           [inputUID](const GraphInput& i) { return i.uid == inputUID; });
    if (it == handle->inputs.end() || it->type == kInputImage)
        return kErrorUnknownUID;
    LinkedConstant constant;
    constant.uid = it->uid;
    constant.name = it->name;
    std::memcpy(constant.value, value, sizeof(constant.value));
    handle->inputs.erase(it);
    handle->constants.push_back(std::move(constant));
    return kErrorNone;
}

Error substanceLinkerHandleSelectOutputs(LinkerHandle* handle, int kind, uint32_t uid)
{
    if (const Error e = EnterOperation(kOpSelectOutputs))
        return e;
    if (handle == nullptr)
        return kErrorInvalidArgument;
    if (kind == kSelectClear)
    {
        handle->selected.clear();
        return kErrorNone;
    }
    if (kind != kSelectAdd)
        return kErrorInvalidArgument;
    if (!IsShuffled(*handle, uid) && !IsNode(*handle, uid))
        return kErrorUnknownUID;
    if (std::find(handle->selected.begin(), handle->selected.end(), uid) == handle->selected.end())
        handle->selected.push_back(uid);
    return kErrorNone;
}

Error substanceLinkerHandleLink(LinkerHandle* handle, const void** bytes, size_t* size)
{
    if (const Error e = EnterOperation(kOpLink))
        return e;
    if (handle == nullptr || bytes == nullptr || size == nullptr)
        return kErrorInvalidArgument;
    LinkedGraph graph;
    graph.inputs = handle->inputs;
    graph.constants = handle->constants;
    graph.nodes = handle->nodes;
    // A shuffled output is linked when it or an output its channels come from is selected.
    auto selected = [handle](uint32_t uid)
    { return std::find(handle->selected.begin(), handle->selected.end(), uid) != handle->selected.end(); };
    for (const LinkedOutput& output : handle->shuffled)
    {
        bool linked = selected(output.uid);
        for (const ChannelEntry& channel : output.shuffle.channels)
            linked = linked || selected(channel.sourceUID);
        if (linked)
            graph.outputs.push_back(output);
    }
    const std::string text = WriteLinkedGraph(graph);
    handle->linked.assign((text.size() + 7) / 8, 0);
    std::memcpy(handle->linked.data(), text.data(), text.size());
    *bytes = handle->linked.data();
    *size = text.size();
    return kErrorNone;
}
} // namespace substance
