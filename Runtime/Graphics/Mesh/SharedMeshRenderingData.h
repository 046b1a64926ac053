#pragma once
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"

class VertexChannelLayout;

// The device buffers a mesh draws from, shared by reference with the render nodes that draw it this
// frame. Copied on write by the mesh; dropping the last reference leaves the buffers to the mesh, which
// deletes them through the device in command order.
class SharedMeshRenderingData : public ThreadSharedObject
{
public:
    GfxBuffer* indexBuffer = nullptr;
    // One per vertex stream; stride 0 without a buffer.
    VertexStreamSource streams[kVertexStreamCount] = {};
    // Null before the first upload.
    VertexChannelLayout* layout = nullptr;
};
