#include "Platform/Substance/SubstanceGraph.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace substance
{
namespace
{
constexpr std::string_view kPackageHeader = "substance-package 1";
constexpr std::string_view kLinkedHeader = "substance-linked 1";
// Far beyond any package of ours; keeps a hostile file from growing the records without end.
constexpr size_t kMaxRecords = 1u << 16;

using Tokens = std::vector<std::string_view>;

std::vector<Tokens> SplitLines(const void* bytes, size_t size)
{
    std::vector<Tokens> lines;
    const std::string_view text(static_cast<const char*>(bytes), size);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        Tokens tokens;
        size_t i = start;
        while (i < end)
        {
            while (i < end && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
                ++i;
            const size_t tokenStart = i;
            while (i < end && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                ++i;
            if (i > tokenStart)
                tokens.push_back(text.substr(tokenStart, i - tokenStart));
        }
        if (!tokens.empty())
            lines.push_back(std::move(tokens));
        start = end + 1;
    }
    return lines;
}

bool ParseUInt(std::string_view token, uint32_t& value)
{
    if (token.empty() || token.size() > 10)
        return false;
    uint64_t result = 0;
    for (char c : token)
    {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + static_cast<uint64_t>(c - '0');
    }
    if (result > UINT32_MAX)
        return false;
    value = static_cast<uint32_t>(result);
    return true;
}

bool ParseInt(std::string_view token, int32_t& value)
{
    const bool negative = !token.empty() && token[0] == '-';
    uint32_t magnitude = 0;
    if (!ParseUInt(negative ? token.substr(1) : token, magnitude) || magnitude > 0x80000000u ||
        (!negative && magnitude == 0x80000000u))
        return false;
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return true;
}

bool ParseFloat(std::string_view token, float& value)
{
    if (token.empty() || token.size() > 64)
        return false;
    const std::string copy(token);
    char* end = nullptr;
    errno = 0;
    value = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && errno == 0 && std::isfinite(value);
}

bool ParseHexColour(std::string_view token, float (&value)[4])
{
    if (token.size() != 9 || token[0] != '#')
        return false;
    for (int c = 0; c < 4; ++c)
    {
        int byte = 0;
        for (int d = 0; d < 2; ++d)
        {
            const char ch = token[1 + c * 2 + d];
            int digit;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            else
                return false;
            byte = byte * 16 + digit;
        }
        value[c] = static_cast<float>(byte) / 255.0f;
    }
    return true;
}

bool IsKnownInputType(int type)
{
    return (type >= kInputFloat1 && type <= kInputImage) || (type >= kInputInteger2 && type <= kInputInteger4);
}

bool ParseNodeKind(std::string_view token, NodeKind& kind)
{
    static const std::string_view kNames[] = {"solid", "gradient", "noise", "blend"};
    for (int i = 0; i < 4; ++i)
    {
        if (token == kNames[i])
        {
            kind = static_cast<NodeKind>(i);
            return true;
        }
    }
    return false;
}

const char* NodeKindName(NodeKind kind)
{
    static const char* const kNames[] = {"solid", "gradient", "noise", "blend"};
    return kNames[kind];
}

// Operands a node kind reads: solid one colour, gradient and noise two colours, blend an image
// input, a colour and a factor.
int OperandCount(NodeKind kind)
{
    return kind == kNodeSolid ? 1 : 2;
}

const GraphInput* FindInputByName(const Graph& graph, std::string_view name)
{
    for (const GraphInput& input : graph.inputs)
    {
        if (input.name == name)
            return &input;
    }
    return nullptr;
}

bool ParsePackageOperand(const Graph& graph, std::string_view token, Operand& operand)
{
    if (ParseHexColour(token, operand.value))
        return true;
    float scalar = 0.0f;
    if (ParseFloat(token, scalar))
    {
        for (float& v : operand.value)
            v = scalar;
        return true;
    }
    const GraphInput* input = FindInputByName(graph, token);
    if (input == nullptr || input->type == kInputImage)
        return false;
    operand.isInput = true;
    operand.inputUID = input->uid;
    return true;
}

bool ParseInputLine(const Tokens& line, size_t first, GraphInput& input)
{
    if (line.size() < first + 3 || line.size() > first + 7 || !ParseUInt(line[first], input.uid) ||
        !ParseInt(line[first + 2], input.type) || !IsKnownInputType(input.type))
        return false;
    input.name = std::string(line[first + 1]);
    for (size_t i = first + 3; i < line.size(); ++i)
    {
        if (!ParseFloat(line[i], input.defaults[i - first - 3]))
            return false;
    }
    return true;
}

bool ParsePackageNode(const Graph& graph, const Tokens& line, Node& node)
{
    if (line.size() < 4 || !ParseUInt(line[1], node.uid) || !ParseNodeKind(line[2], node.kind))
        return false;
    size_t next = 3;
    if (node.kind == kNodeBlend)
    {
        const GraphInput* image = FindInputByName(graph, line[next++]);
        if (image == nullptr || image->type != kInputImage)
            return false;
        node.imageInputUID = image->uid;
    }
    const size_t operands = static_cast<size_t>(OperandCount(node.kind));
    if (line.size() != next + operands)
        return false;
    if (!ParsePackageOperand(graph, line[next], node.first))
        return false;
    return operands == 1 || ParsePackageOperand(graph, line[next + 1], node.second);
}

void AppendFloat(std::string& out, float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
    out += buffer;
}

void AppendOperand(std::string& out, const Operand& operand)
{
    out += ' ';
    if (operand.isInput)
    {
        out += '@';
        out += std::to_string(operand.inputUID);
        return;
    }
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0)
            out += ',';
        AppendFloat(out, operand.value[i]);
    }
}

bool ParseLinkedOperand(std::string_view token, Operand& operand)
{
    if (!token.empty() && token[0] == '@')
    {
        operand.isInput = true;
        return ParseUInt(token.substr(1), operand.inputUID);
    }
    for (int i = 0; i < 4; ++i)
    {
        const size_t comma = token.find(',');
        if ((comma == std::string_view::npos) != (i == 3) || !ParseFloat(token.substr(0, comma), operand.value[i]))
            return false;
        token = i == 3 ? std::string_view() : token.substr(comma + 1);
    }
    return true;
}
} // namespace

int InputComponentCount(int type)
{
    switch (type)
    {
    case kInputFloat1:
    case kInputInteger1:
        return 1;
    case kInputFloat2:
    case kInputInteger2:
        return 2;
    case kInputFloat3:
    case kInputInteger3:
        return 3;
    case kInputFloat4:
    case kInputInteger4:
        return 4;
    default:
        return 0;
    }
}

bool IsIntegerInput(int type)
{
    return type == kInputInteger1 || (type >= kInputInteger2 && type <= kInputInteger4);
}

bool ReadPackage(const void* bytes, size_t size, std::vector<Graph>& graphs)
{
    const std::vector<Tokens> lines = SplitLines(bytes, size);
    if (lines.empty() || lines[0].size() != 2 || lines[0][0] != "substance-package" || lines[0][1] != "1")
        return false;
    std::vector<Graph> read;
    Graph* open = nullptr;
    for (size_t l = 1; l < lines.size(); ++l)
    {
        const Tokens& line = lines[l];
        if (line[0] == "graph" && open == nullptr && line.size() == 2 && read.size() < kMaxRecords)
        {
            open = &read.emplace_back();
            open->prototype = std::string(line[1]);
        }
        else if (line[0] == "end" && open != nullptr && line.size() == 1)
        {
            open = nullptr;
        }
        else if (line[0] == "input" && open != nullptr && open->inputs.size() < kMaxRecords)
        {
            GraphInput input;
            if (!ParseInputLine(line, 1, input) || FindInputByName(*open, input.name) != nullptr)
                return false;
            open->inputs.push_back(std::move(input));
        }
        else if (line[0] == "output" && open != nullptr && open->nodes.size() < kMaxRecords)
        {
            Node node;
            if (!ParsePackageNode(*open, line, node))
                return false;
            open->nodes.push_back(node);
        }
        else
        {
            return false;
        }
    }
    if (open != nullptr || read.empty())
        return false;
    graphs = std::move(read);
    return true;
}

std::string WriteLinkedGraph(const LinkedGraph& graph)
{
    std::string out(kLinkedHeader);
    out += '\n';
    for (const GraphInput& input : graph.inputs)
    {
        out += "input " + std::to_string(input.uid) + ' ' + input.name + ' ' + std::to_string(input.type);
        for (float value : input.defaults)
        {
            out += ' ';
            AppendFloat(out, value);
        }
        out += '\n';
    }
    for (const LinkedConstant& constant : graph.constants)
    {
        out += "constant " + std::to_string(constant.uid) + ' ' + constant.name;
        for (int32_t value : constant.value)
            out += ' ' + std::to_string(value);
        out += '\n';
    }
    for (const Node& node : graph.nodes)
    {
        out += "node " + std::to_string(node.uid) + ' ' + NodeKindName(node.kind) + ' ' +
               std::to_string(node.imageInputUID);
        AppendOperand(out, node.first);
        AppendOperand(out, node.second);
        out += '\n';
    }
    for (const LinkedOutput& output : graph.outputs)
    {
        out += "output " + std::to_string(output.uid) + ' ' + std::to_string(output.format) + ' ' +
               std::to_string(output.mipmaps) + ' ' + std::to_string(output.shuffle.levelsEnabled);
        for (const ChannelEntry& channel : output.shuffle.channels)
        {
            out += ' ' + std::to_string(channel.sourceUID) + ' ' + std::to_string(channel.sourceChannel) + ' ';
            AppendFloat(out, channel.levelLow);
            out += ' ';
            AppendFloat(out, channel.levelHigh);
        }
        out += '\n';
    }
    out += "end\n";
    return out;
}

bool ReadLinkedGraph(const void* bytes, size_t size, LinkedGraph& graph)
{
    const std::vector<Tokens> lines = SplitLines(bytes, size);
    if (lines.size() < 2 || lines[0].size() != 2 || lines[0][0] != "substance-linked" || lines[0][1] != "1" ||
        lines.back().size() != 1 || lines.back()[0] != "end")
        return false;
    LinkedGraph read;
    for (size_t l = 1; l + 1 < lines.size(); ++l)
    {
        const Tokens& line = lines[l];
        if (line[0] == "input" && read.inputs.size() < kMaxRecords)
        {
            GraphInput input;
            if (line.size() != 8 || !ParseInputLine(line, 1, input))
                return false;
            read.inputs.push_back(std::move(input));
        }
        else if (line[0] == "constant" && line.size() == 7 && read.constants.size() < kMaxRecords)
        {
            LinkedConstant constant;
            if (!ParseUInt(line[1], constant.uid))
                return false;
            constant.name = std::string(line[2]);
            for (int i = 0; i < 4; ++i)
            {
                if (!ParseInt(line[3 + i], constant.value[i]))
                    return false;
            }
            read.constants.push_back(std::move(constant));
        }
        else if (line[0] == "node" && line.size() == 6 && read.nodes.size() < kMaxRecords)
        {
            Node node;
            if (!ParseUInt(line[1], node.uid) || !ParseNodeKind(line[2], node.kind) ||
                !ParseUInt(line[3], node.imageInputUID) || !ParseLinkedOperand(line[4], node.first) ||
                !ParseLinkedOperand(line[5], node.second))
                return false;
            read.nodes.push_back(node);
        }
        else if (line[0] == "output" && line.size() == 21 && read.outputs.size() < kMaxRecords)
        {
            LinkedOutput output;
            if (!ParseUInt(line[1], output.uid) || !ParseInt(line[2], output.format) ||
                !ParseInt(line[3], output.mipmaps) || !ParseUInt(line[4], output.shuffle.levelsEnabled))
                return false;
            for (int c = 0; c < 4; ++c)
            {
                ChannelEntry& channel = output.shuffle.channels[c];
                const size_t at = 5 + static_cast<size_t>(c) * 4;
                if (!ParseUInt(line[at], channel.sourceUID) || !ParseUInt(line[at + 1], channel.sourceChannel) ||
                    channel.sourceChannel > 3 || !ParseFloat(line[at + 2], channel.levelLow) ||
                    !ParseFloat(line[at + 3], channel.levelHigh))
                    return false;
            }
            read.outputs.push_back(output);
        }
        else
        {
            return false;
        }
    }
    graph = std::move(read);
    return true;
}
} // namespace substance
