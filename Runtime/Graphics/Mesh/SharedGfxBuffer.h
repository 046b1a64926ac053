#pragma once
#include "Runtime/Core/Containers/ThreadSharedObject.h"

class GfxBuffer;

// One device buffer shared by reference between a skinned renderer and the frames still drawing from
// it; the last reference deletes the buffer on the device. Allocated and dropped under "Geometry".
class SharedGfxBuffer : public ThreadSharedObject
{
public:
    // Takes the buffer; null when the memory cannot be had (the buffer is then deleted).
    static SharedGfxBuffer* Create(GfxBuffer* buffer);

    GfxBuffer* GetBuffer() const { return m_Buffer; }
    void Release() { DropReference(kMemGeometry); }

protected:
    ~SharedGfxBuffer() override;

private:
    explicit SharedGfxBuffer(GfxBuffer* buffer) : m_Buffer(buffer) {}

    GfxBuffer* m_Buffer;
};
