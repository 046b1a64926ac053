#pragma once
#include <cstring>

#include "Runtime/Core/Geometry/ChannelInfo.h"

// The vertex channel layout a declaration describes: eight channels, compared as raw bytes.
struct VertexDeclarationKey
{
    ChannelInfo channels[kVertexChannelCount];

    bool operator<(const VertexDeclarationKey& other) const
    {
        return std::memcmp(channels, other.channels, sizeof(channels)) < 0;
    }
    bool operator==(const VertexDeclarationKey& other) const
    {
        return std::memcmp(channels, other.channels, sizeof(channels)) == 0;
    }
};
static_assert(sizeof(VertexDeclarationKey) == 32);

// The base of every device's vertex declaration object (attribute set-up, vertex descriptor, proxy).
class VertexDeclaration
{
public:
    VertexDeclaration() = default;
    virtual ~VertexDeclaration() = default;
    VertexDeclaration(const VertexDeclaration&) = delete;
    VertexDeclaration& operator=(const VertexDeclaration&) = delete;
};
