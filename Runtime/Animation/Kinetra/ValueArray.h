#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/Math/Xform.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"
#include "Runtime/Animation/Kinetra/ValueArrayConstant.h"

struct BlobSizeCounter;

namespace kinetra
{
// The codes a ValueConstant's m_Type holds; any other code takes no slot and is skipped.
enum ValueType : uint32_t
{
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
};

// Six typed arrays laid out by a ValueArrayConstant, in one block with the record first.
struct ValueArray
{
    uint32_t m_PositionCount = 0;
    OffsetPtr<math::float4> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<math::float4> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<math::float4> m_ScaleValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
};

// One flag (0 or 1) per position, quaternion, scale, float and int; bools and triggers are never masked.
struct ValueArrayMask
{
    uint32_t m_PositionCount = 0;
    OffsetPtr<uint8_t> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<uint8_t> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<uint8_t> m_ScaleValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<uint8_t> m_FloatValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<uint8_t> m_IntValues;
};

// The weight gathered per value while mixing; ints come before floats here, unlike the other two.
struct ValueArrayWeight
{
    uint32_t m_PositionCount = 0;
    OffsetPtr<float> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float> m_ScaleValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<float> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
};

static_assert(sizeof(ValueArray) == 96 && sizeof(ValueArrayMask) == 80 && sizeof(ValueArrayWeight) == 80);

// Values i = {id 0, type, index i}; the caller fills the ids.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
// The first count values of source (count is at most its count).
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                           memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// The first value with the id; -1 for none or a null constant.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);
// Kind by kind, the common prefix.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);
// map[i] names the source value for destination value i (-1 for none); values of differing types are skipped.
void CopyValuesByDestination(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                             const ValueArrayConstant& destinationConstant, ValueArray& destination,
                             const int32_t* map);
// map[i] names the destination value for source value i.
void CopyValuesBySource(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                        const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
void FillValueArrayMask(ValueArrayMask& mask, uint8_t value);
inline void ClearValueArrayMask(ValueArrayMask& mask)
{
    FillValueArrayMask(mask, 0);
}
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& other);
void InvertValueArrayMask(ValueArrayMask& mask);

ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator);

class KinetraBlobWriter;
// The record (96 bytes, alignment 8), then its non-empty arrays in member order.
void WriteBlob(const ValueArray& values, KinetraBlobWriter& writer);
void InlineSize(const ValueArray& record, BlobSizeCounter& counter);
} // namespace kinetra
