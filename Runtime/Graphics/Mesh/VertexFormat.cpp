#include "Runtime/Graphics/Mesh/VertexFormat.h"

namespace
{
constexpr ChannelFormat kDefaultChannelFormats[kVertexChannelCount] = {
    {kVertexFormatFloat, 3}, {kVertexFormatFloat, 3}, {kVertexFormatUNorm8, 4}, {kVertexFormatFloat, 2},
    {kVertexFormatFloat, 2}, {kVertexFormatFloat, 2}, {kVertexFormatFloat, 2},  {kVertexFormatFloat, 4},
};

constexpr const char* kChannelNames[kVertexChannelCount] = {"vertices", "normals", "colors", "uv",
                                                            "uv2",      "uv3",     "uv4",    "tangents"};
} // namespace

const ChannelFormat* DefaultChannelFormats()
{
    return kDefaultChannelFormats;
}

const char* VertexChannelName(int channel)
{
    return kChannelNames[channel];
}
