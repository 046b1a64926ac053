#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Animation/Kinetra/Math/Xform.h"

class BlobWrite;
struct BlobSizeCounter;

namespace kinetra
{
// Lays Kinetra records out as one image through the engine's blob writer: each record is reserved at
// its inline size where it starts, members go in declaration order, and an offset pointer's target is
// written right after it, so the image is the root followed depth first by what it reaches. Made for
// the running platform: 8-byte offsets, native byte order, no folding. A record's member walk is one
// template run by this writer and by KinetraInlineSize, so what is reserved is what is written.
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
    // The record an offset pointer just written reaches, by its own write transfer.
    template <class Record> void Target(const Record& record) { WriteBlob(record, *this); }

private:
    BlobWrite& m_Writer;
};

// A record's inline-size pass: its members by their padding and width (an offset pointer as 8 bytes at
// alignment 8, a blob array as its count and its pointer), the total rounded up to the record's
// alignment before and after. Targets are not part of the size and are never visited.
class KinetraInlineSize
{
public:
    KinetraInlineSize(BlobSizeCounter& counter, size_t alignment);
    ~KinetraInlineSize();
    KinetraInlineSize(const KinetraInlineSize&) = delete;
    KinetraInlineSize& operator=(const KinetraInlineSize&) = delete;

    void U32(uint32_t) { Add(4, 4); }
    void I32(int32_t) { Add(4, 4); }
    void Float(float) { Add(4, 4); }
    void Bool(bool) { Add(1, 1); }
    void Float4(const math::float4&) { Add(16, 16); }
    void Xform(const math::xform& value);
    // Always false: what the pointer reaches is not counted.
    bool Pointer(bool nonNull, size_t targetAlignment);
    void FloatArray(const float*, uint32_t count) { Pointer(count != 0, 4); }
    void IntArray(const int32_t*, uint32_t count) { Pointer(count != 0, 4); }
    void BoolArray(const bool*, uint32_t count) { Pointer(count != 0, 1); }
    void Float4Array(const math::float4*, uint32_t count) { Pointer(count != 0, 16); }
    // Reached only behind a Pointer answering true; here for the shared member walks.
    void BeginArray(const void*, size_t, size_t) {}
    void EndArray() {}
    template <class Record> void Target(const Record&) {}

private:
    void Add(int64_t width, int64_t alignment);

    BlobSizeCounter& m_Counter;
    int64_t m_Alignment;
};

} // namespace kinetra
