#pragma once
#include "Runtime/Core/Geometry/ChannelInfo.h"

// True when position, normal and tangent, where present, use format 0 and the texture coordinates
// together fill a whole number of 4-byte words. channels points at the kVertexChannelCount entries of a
// layout. A texture coordinate with a format code outside the component size table fails the check.
bool CheckVertexChannelFormats(const ChannelInfo* channels);
