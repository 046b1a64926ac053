#pragma once
#include <cstdint>

#include "Runtime/Graphics/Mesh/VertexFormat.h"

// Layouts of one interleaved stream built from a channel mask, for renderers that write their own
// vertices, and the order in which layout caches keep them.

// Bytes per vertex of the mask's channels in index order; offsets, when given, gets each channel's offset.
uint32_t GetChannelsStride(uint32_t channelMask, const ChannelFormat formats[kVertexChannelCount],
                           uint8_t offsets[kVertexChannelCount] = nullptr);

// Writes the mask's channels into stream 0 at running offsets and answers the stride; channels outside
// the mask are left as the caller had them.
uint32_t BuildChannelLayout(uint32_t channelMask, const ChannelFormat formats[kVertexChannelCount],
                            ChannelInfo layout[kVertexChannelCount]);

// The same over maskA | maskB, each channel formatted from table A when it is in A, else from table B.
uint32_t BuildMergedChannelLayout(uint32_t maskA, const ChannelFormat formatsA[kVertexChannelCount], uint32_t maskB,
                                  const ChannelFormat formatsB[kVertexChannelCount],
                                  ChannelInfo layout[kVertexChannelCount]);

// Byte-by-byte order of the eight entries' 32 bytes.
bool ChannelLayoutLess(const ChannelInfo a[kVertexChannelCount], const ChannelInfo b[kVertexChannelCount]);
