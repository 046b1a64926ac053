#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Substance/SubstanceKit.h"

// The kit's own records: the graphs of a package, and the linked data the linker writes and the
// engine reads. Both are text; readers take untrusted bytes and refuse anything malformed.
namespace substance
{
struct Operand
{
    // An input of the graph by UID, or the literal value.
    bool isInput = false;
    uint32_t inputUID = 0;
    float value[4] = {};
};

enum NodeKind : int
{
    kNodeSolid,
    kNodeGradient,
    kNodeNoise,
    kNodeBlend,
};

struct Node
{
    uint32_t uid = 0;
    NodeKind kind = kNodeSolid;
    // The image input of a blend; 0 for the others.
    uint32_t imageInputUID = 0;
    Operand first;
    Operand second;
};

struct GraphInput
{
    uint32_t uid = 0;
    std::string name;
    int32_t type = kInputFloat1;
    float defaults[4] = {};
};

struct Graph
{
    std::string prototype;
    std::vector<GraphInput> inputs;
    std::vector<Node> nodes;
};

struct LinkedConstant
{
    uint32_t uid = 0;
    std::string name;
    int32_t value[4] = {};
};

struct LinkedOutput
{
    uint32_t uid = 0;
    int32_t format = kFormatRGBA8;
    int32_t mipmaps = 0;
    ChannelShuffle shuffle{};
};

struct LinkedGraph
{
    std::vector<GraphInput> inputs;
    std::vector<LinkedConstant> constants;
    std::vector<Node> nodes;
    std::vector<LinkedOutput> outputs;
};

bool ReadPackage(const void* bytes, size_t size, std::vector<Graph>& graphs);
std::string WriteLinkedGraph(const LinkedGraph& graph);
bool ReadLinkedGraph(const void* bytes, size_t size, LinkedGraph& graph);

// Components an input type carries: 1-4, or 0 for images and unknown types.
int InputComponentCount(int type);
bool IsIntegerInput(int type);
} // namespace substance
