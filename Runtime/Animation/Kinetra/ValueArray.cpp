#include "Runtime/Animation/Kinetra/ValueArray.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Animation/Kinetra/InPlaceAllocator.h"
#include "Runtime/Animation/Kinetra/KinetraBlobWriter.h"
#include "Runtime/Serialize/BlobSizeCounter.h"

namespace kinetra
{
namespace valuearraydetail
{
struct KindCounts
{
    uint32_t positions = 0;
    uint32_t quaternions = 0;
    uint32_t scales = 0;
    uint32_t floats = 0;
    uint32_t ints = 0;
    uint32_t bools = 0;
};

KindCounts CountKinds(const ValueArrayConstant& constant)
{
    KindCounts counts;
    for (const ValueConstant& value : constant.m_ValueArray)
    {
        switch (value.m_Type)
        {
        case kPositionType:
            ++counts.positions;
            break;
        case kQuaternionType:
            ++counts.quaternions;
            break;
        case kScaleType:
            ++counts.scales;
            break;
        case kFloatType:
            ++counts.floats;
            break;
        case kIntType:
            ++counts.ints;
            break;
        case kBoolType:
        case kTriggerType:
            ++counts.bools;
            break;
        default:
            break;
        }
    }
    return counts;
}

template <class T> T* Carve(memory::Allocator& allocator, uint32_t count)
{
    return count == 0 ? nullptr : static_cast<T*>(allocator.Allocate(count * sizeof(T), alignof(T)));
}

template <class T> void Link(uint32_t& count, OffsetPtr<T>& pointer, T* target, uint32_t n)
{
    count = n;
    pointer.Set(n == 0 ? nullptr : target);
}

template <class T>
void CopyPrefix(const OffsetPtr<T>& from, uint32_t fromCount, const OffsetPtr<T>& to, uint32_t toCount)
{
    const uint32_t n = std::min(fromCount, toCount);
    if (n != 0)
        std::memcpy(to.Get(), from.Get(), n * sizeof(T));
}

// Copies the element of source value s into the element of destination value d when both have one of
// the same type.
void CopyMappedValue(const ValueConstant& s, const ValueArray& source, const ValueConstant& d, ValueArray& destination)
{
    if (s.m_Type != d.m_Type)
        return;
    switch (s.m_Type)
    {
    case kFloatType:
        destination.m_FloatValues[d.m_Index] = source.m_FloatValues[s.m_Index];
        break;
    case kIntType:
        destination.m_IntValues[d.m_Index] = source.m_IntValues[s.m_Index];
        break;
    case kBoolType:
    case kTriggerType:
        destination.m_BoolValues[d.m_Index] = source.m_BoolValues[s.m_Index];
        break;
    case kPositionType:
        destination.m_PositionValues[d.m_Index] = source.m_PositionValues[s.m_Index];
        break;
    case kQuaternionType:
        destination.m_QuaternionValues[d.m_Index] = source.m_QuaternionValues[s.m_Index];
        break;
    case kScaleType:
        destination.m_ScaleValues[d.m_Index] = source.m_ScaleValues[s.m_Index];
        break;
    default:
        break;
    }
}

template <class F> void ForEachMaskKind(ValueArrayMask& mask, F apply)
{
    apply(mask.m_PositionValues.Get(), mask.m_PositionCount);
    apply(mask.m_QuaternionValues.Get(), mask.m_QuaternionCount);
    apply(mask.m_ScaleValues.Get(), mask.m_ScaleCount);
    apply(mask.m_FloatValues.Get(), mask.m_FloatCount);
    apply(mask.m_IntValues.Get(), mask.m_IntCount);
}

// The block behind a record's arrays starts at the first array placed in it, whichever kind that is.
template <class T> void* FirstArray(std::initializer_list<T*> arrays)
{
    for (T* array : arrays)
        if (array != nullptr)
            return array;
    return nullptr;
}
// A mask or weight record: one element per position, quaternion, scale, float and int, zeroed, in one
// block behind the record in that order.
template <class Record, class Element>
Record* CreatePerValueRecord(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    const KindCounts counts = CountKinds(constant);
    Record* record = new (allocator.Allocate(sizeof(Record), 8)) Record();
    const uint32_t total = counts.positions + counts.quaternions + counts.scales + counts.floats + counts.ints;
    if (total == 0)
        return record;
    Element* block = static_cast<Element*>(allocator.Allocate(total * sizeof(Element), alignof(Element)));
    std::fill_n(block, total, Element(0));
    Element* at = block;
    const auto next = [&at](uint32_t n)
    {
        Element* start = at;
        at += n;
        return start;
    };
    Link(record->m_PositionCount, record->m_PositionValues, next(counts.positions), counts.positions);
    Link(record->m_QuaternionCount, record->m_QuaternionValues, next(counts.quaternions), counts.quaternions);
    Link(record->m_ScaleCount, record->m_ScaleValues, next(counts.scales), counts.scales);
    Link(record->m_FloatCount, record->m_FloatValues, next(counts.floats), counts.floats);
    Link(record->m_IntCount, record->m_IntValues, next(counts.ints), counts.ints);
    return record;
}

template <class Record> void DestroyPerValueRecord(Record* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    allocator.Deallocate(
        FirstArray({record->m_PositionValues.Get(), record->m_QuaternionValues.Get(), record->m_ScaleValues.Get(),
                    record->m_FloatValues.Get(), record->m_IntValues.Get()}));
    allocator.Deallocate(record);
}
} // namespace valuearraydetail

using namespace valuearraydetail;

ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = new (allocator.Allocate(sizeof(ValueArrayConstant), 8)) ValueArrayConstant();
    ValueConstant* values = Carve<ValueConstant>(allocator, count);
    for (uint32_t i = 0; i < count; ++i)
        new (values + i) ValueConstant{0, type, i};
    constant->m_ValueArray.Assign(values, count);
    return constant;
}

ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                           memory::Allocator& allocator)
{
    count = std::min(count, source.m_ValueArray.size());
    ValueArrayConstant* constant = CreateValueArrayConstant(kDefaultValueConstantType, count, allocator);
    for (uint32_t i = 0; i < count; ++i)
        constant->m_ValueArray[i] = source.m_ValueArray[i];
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    allocator.Deallocate(constant->m_ValueArray.data());
    allocator.Deallocate(constant);
}

int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    return constant == nullptr ? -1 : FindParameter(*constant, id);
}

ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    const KindCounts counts = CountKinds(constant);
    const size_t size = sizeof(ValueArray) + 16 * (counts.positions + counts.quaternions + counts.scales) +
                        4 * (counts.floats + counts.ints) + counts.bools;
    void* block = allocator.Allocate(size, 64);
    if (block == nullptr)
        return nullptr;
    memory::InPlaceAllocator place(block, size);
    ValueArray* values = new (place.Allocate(sizeof(ValueArray), 8)) ValueArray();
    Link(values->m_PositionCount, values->m_PositionValues, Carve<math::float4>(place, counts.positions),
         counts.positions);
    Link(values->m_QuaternionCount, values->m_QuaternionValues, Carve<math::float4>(place, counts.quaternions),
         counts.quaternions);
    Link(values->m_ScaleCount, values->m_ScaleValues, Carve<math::float4>(place, counts.scales), counts.scales);
    Link(values->m_FloatCount, values->m_FloatValues, Carve<float>(place, counts.floats), counts.floats);
    Link(values->m_IntCount, values->m_IntValues, Carve<int32_t>(place, counts.ints), counts.ints);
    Link(values->m_BoolCount, values->m_BoolValues, Carve<bool>(place, counts.bools), counts.bools);
    std::fill_n(values->m_PositionValues.Get(), counts.positions, math::float4{0, 0, 0, 0});
    std::fill_n(values->m_QuaternionValues.Get(), counts.quaternions, math::float4{0, 0, 0, 1});
    std::fill_n(values->m_ScaleValues.Get(), counts.scales, math::float4{1, 1, 1, 0});
    std::fill_n(values->m_FloatValues.Get(), counts.floats, 0.0f);
    std::fill_n(values->m_IntValues.Get(), counts.ints, 0);
    std::fill_n(values->m_BoolValues.Get(), counts.bools, false);
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    allocator.Deallocate(values);
}

void ValueArrayCopy(const ValueArray& source, ValueArray& destination)
{
    CopyPrefix(source.m_PositionValues, source.m_PositionCount, destination.m_PositionValues,
               destination.m_PositionCount);
    CopyPrefix(source.m_QuaternionValues, source.m_QuaternionCount, destination.m_QuaternionValues,
               destination.m_QuaternionCount);
    CopyPrefix(source.m_ScaleValues, source.m_ScaleCount, destination.m_ScaleValues, destination.m_ScaleCount);
    CopyPrefix(source.m_FloatValues, source.m_FloatCount, destination.m_FloatValues, destination.m_FloatCount);
    CopyPrefix(source.m_IntValues, source.m_IntCount, destination.m_IntValues, destination.m_IntCount);
    CopyPrefix(source.m_BoolValues, source.m_BoolCount, destination.m_BoolValues, destination.m_BoolCount);
}

void CopyValuesByDestination(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                             const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    for (uint32_t i = 0; i < destinationConstant.m_ValueArray.size(); ++i)
    {
        const int32_t j = map[i];
        if (j < 0 || static_cast<uint32_t>(j) >= sourceConstant.m_ValueArray.size())
            continue;
        CopyMappedValue(sourceConstant.m_ValueArray[j], source, destinationConstant.m_ValueArray[i], destination);
    }
}

void CopyValuesBySource(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                        const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    for (uint32_t i = 0; i < sourceConstant.m_ValueArray.size(); ++i)
    {
        const int32_t j = map[i];
        if (j < 0 || static_cast<uint32_t>(j) >= destinationConstant.m_ValueArray.size())
            continue;
        CopyMappedValue(sourceConstant.m_ValueArray[i], source, destinationConstant.m_ValueArray[j], destination);
    }
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return CreatePerValueRecord<ValueArrayMask, uint8_t>(constant, allocator);
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    DestroyPerValueRecord(mask, allocator);
}

void FillValueArrayMask(ValueArrayMask& mask, uint8_t value)
{
    ForEachMaskKind(mask, [value](uint8_t* flags, uint32_t count) { std::fill_n(flags, count, value); });
}

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CopyPrefix(source.m_PositionValues, destination.m_PositionCount, destination.m_PositionValues,
               destination.m_PositionCount);
    CopyPrefix(source.m_QuaternionValues, destination.m_QuaternionCount, destination.m_QuaternionValues,
               destination.m_QuaternionCount);
    CopyPrefix(source.m_ScaleValues, destination.m_ScaleCount, destination.m_ScaleValues, destination.m_ScaleCount);
    CopyPrefix(source.m_FloatValues, destination.m_FloatCount, destination.m_FloatValues, destination.m_FloatCount);
    CopyPrefix(source.m_IntValues, destination.m_IntCount, destination.m_IntValues, destination.m_IntCount);
}

void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& other)
{
    const auto andKind = [](const OffsetPtr<uint8_t>& to, uint32_t count, const OffsetPtr<uint8_t>& from)
    {
        for (uint32_t i = 0; i < count; ++i)
            to[i] = to[i] != 0 && from[i] == 1 ? 1 : 0;
    };
    andKind(destination.m_PositionValues, destination.m_PositionCount, other.m_PositionValues);
    andKind(destination.m_QuaternionValues, destination.m_QuaternionCount, other.m_QuaternionValues);
    andKind(destination.m_ScaleValues, destination.m_ScaleCount, other.m_ScaleValues);
    andKind(destination.m_FloatValues, destination.m_FloatCount, other.m_FloatValues);
    andKind(destination.m_IntValues, destination.m_IntCount, other.m_IntValues);
}

void InvertValueArrayMask(ValueArrayMask& mask)
{
    ForEachMaskKind(mask,
                    [](uint8_t* flags, uint32_t count)
                    {
                        for (uint32_t i = 0; i < count; ++i)
                            flags[i] ^= 1;
                    });
}

ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return CreatePerValueRecord<ValueArrayWeight, float>(constant, allocator);
}

void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator)
{
    DestroyPerValueRecord(weights, allocator);
}

namespace
{
template <class Transfer> void TransferMembers(const ValueArray& values, Transfer& transfer)
{
    transfer.U32(values.m_PositionCount);
    transfer.Float4Array(values.m_PositionValues.Get(), values.m_PositionCount);
    transfer.U32(values.m_QuaternionCount);
    transfer.Float4Array(values.m_QuaternionValues.Get(), values.m_QuaternionCount);
    transfer.U32(values.m_ScaleCount);
    transfer.Float4Array(values.m_ScaleValues.Get(), values.m_ScaleCount);
    transfer.U32(values.m_FloatCount);
    transfer.FloatArray(values.m_FloatValues.Get(), values.m_FloatCount);
    transfer.U32(values.m_IntCount);
    transfer.IntArray(values.m_IntValues.Get(), values.m_IntCount);
    transfer.U32(values.m_BoolCount);
    transfer.BoolArray(values.m_BoolValues.Get(), values.m_BoolCount);
}
} // namespace

void InlineSize(const ValueArray& values, BlobSizeCounter& counter)
{
    KinetraInlineSize size(counter, 8);
    TransferMembers(values, size);
}

void WriteBlob(const ValueArray& values, KinetraBlobWriter& writer)
{
    BlobSizeCounter counter;
    InlineSize(values, counter);
    writer.BeginRecord(&values, static_cast<size_t>(counter.size), 8);
    TransferMembers(values, writer);
    writer.EndRecord();
}
} // namespace kinetra
