#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Animation/Kinetra/Math/Xform.h"

class BlobWrite;

namespace kinetra
{
// Lays Kinetra records out as one image through the engine's blob writer: each record is reserved at
// its inline size where it starts, members go in declaration order, and an offset pointer's target is
// written right after it, so the image is the root followed depth first by what it reaches. Made for
// the running platform: 8-byte offsets, native byte order, no folding.
class KinetraBlobWriter
{
public:
    explicit KinetraBlobWriter(BlobWrite& writer) : m_Writer(writer) {}

    void BeginRecord(const void* source, size_t inlineSize, size_t alignment);
    void EndRecord();
    void U32(uint32_t value);
    void I32(int32_t value);
    void Float(float value);
    void Bool(bool value);
    void Float4(const math::float4& value);
    void Xform(const math::xform& value);
    // Writes the pointer; true when its target comes next (then BeginArray or BeginRecord follows).
    bool Pointer(bool nonNull, size_t targetAlignment);
    void BeginArray(const void* source, size_t size, size_t alignment);
    void EndArray() { EndRecord(); }

    void FloatArray(const float* values, uint32_t count);
    void IntArray(const int32_t* values, uint32_t count);
    void BoolArray(const bool* values, uint32_t count);
    void Float4Array(const math::float4* values, uint32_t count);

private:
    BlobWrite& m_Writer;
};
} // namespace kinetra
