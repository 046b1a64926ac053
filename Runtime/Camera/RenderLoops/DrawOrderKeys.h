#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Containers/DynamicArray.h"

// The draw orders sort by one 64-bit key per entry, computed once per entry.
//
// An order names its fields in precedence order, each as an unsigned value that grows towards "drawn
// later" (descending fields are stored complemented), and its last rule, the tie (the object index).
// The key holds the leading fields that vary over the run, each as its bits from the highest that
// differs between two entries down (those above it are the same for every entry; a field that is the
// same throughout takes no bits), and below them the entry's position in the run:
//
//   bit 63                                                                                    bit 0
//   | first varying field | next varying field | ... | last field that fits, its top bits | position |
//
// The keys are distinct, thanks to the position, and sorted by counting. When every field fits and
// positions follow the ties, the key is complete and that sort is the whole order. Else the field that
// does not fit keeps its top bits, the fields after it are left out, and the entries whose keys agree
// above the position are then put in order by the full comparison. An entry may end its fields early
// (its "prefix") where the comparison stops being one field after another (statically batched objects,
// NaN distances, the transparent order's material rule); the key of the whole run stops there. Keys
// order entries as the comparison does wherever they differ, so the result is in the comparison's order;
// entries it finds equal may come in any order, as with std::sort.
template <int kFieldCount> struct DrawOrderFields
{
    uint32_t values[kFieldCount];
    uint32_t tie;
    int prefix = kFieldCount;
};

// A float in an unsigned that orders as the float compares: negative and positive zero alike.
inline uint32_t OrderedFloatBits(float value)
{
    const uint32_t bits = value == 0.0f ? 0u : std::bit_cast<uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

inline uint32_t OrderedSigned(int32_t value)
{
    return uint32_t(value) ^ 0x80000000u;
}

template <int kFieldCount> class DrawOrderKeyLayout
{
public:
    explicit DrawOrderKeyLayout(const DrawOrderFields<kFieldCount>& first)
    {
        std::copy(std::begin(first.values), std::end(first.values), std::begin(m_First));
    }

    // Called for the entries in their positions' order, the first included.
    void Widen(const DrawOrderFields<kFieldCount>& fields)
    {
        m_Prefix = std::min(m_Prefix, fields.prefix);
        m_TiesInPositionOrder &= fields.tie >= m_LastTie;
        m_LastTie = fields.tie;
        for (int i = 0; i < kFieldCount; ++i)
            m_Varying[i] |= fields.values[i] ^ m_First[i];
    }

    // Places the fields once every entry of the run has widened the ranges.
    void Place(size_t count)
    {
        int fieldBits = 0;
        for (int i = 0; i < m_Prefix; ++i)
            fieldBits += Width(i);
        m_PositionBits = int(std::bit_width(count));
        m_Complete = m_Prefix == kFieldCount && m_TiesInPositionOrder && fieldBits + m_PositionBits <= 64;
        int remaining = 64 - m_PositionBits;
        for (int i = 0; i < m_Prefix && remaining > 0; ++i)
        {
            const int width = Width(i);
            if (width == 0)
                continue;
            const int drop = std::max(0, width - remaining);
            remaining -= width - drop;
            m_Placed[m_PlacedCount++] = Placement{i, m_Varying[i] >> drop << drop, drop, remaining + m_PositionBits};
        }
    }

    // Every field and the position in the key: the key alone orders the entries.
    bool Complete() const { return m_Complete; }
    // The low bits the position takes.
    int PositionBits() const { return m_PositionBits; }

    uint64_t Key(const DrawOrderFields<kFieldCount>& fields) const
    {
        uint64_t key = 0;
        for (int p = 0; p < m_PlacedCount; ++p)
        {
            const Placement& placed = m_Placed[p];
            key |= uint64_t((fields.values[placed.field] & placed.kept) >> placed.drop) << placed.shift;
        }
        return key;
    }

private:
    struct Placement
    {
        int field;
        // The bits that vary over the run, less the dropped ones: the others are the same for every entry.
        uint32_t kept;
        int drop;
        int shift;
    };

    int Width(int field) const { return int(std::bit_width(m_Varying[field])); }

    uint32_t m_First[kFieldCount];
    uint32_t m_Varying[kFieldCount] = {};
    Placement m_Placed[kFieldCount] = {};
    int m_PlacedCount = 0;
    int m_Prefix = kFieldCount;
    uint32_t m_LastTie = 0;
    bool m_TiesInPositionOrder = true;
    bool m_Complete = false;
    int m_PositionBits = 0;
};

// Sorts distinct keys into ascending order, scratch holding as many: by counting, a byte at a time.
inline void SortDrawOrderKeys(uint64_t* keys, uint64_t* scratch, size_t count)
{
    // Below a few hundred keys the eight counting passes cost more than comparing.
    constexpr size_t kRadixFrom = 256;
    if (count < kRadixFrom)
    {
        std::sort(keys, keys + count);
        return;
    }
    uint64_t varying = 0;
    for (size_t i = 0; i < count; ++i)
        varying |= keys[i] ^ keys[0];
    uint64_t* from = keys;
    uint64_t* to = scratch;
    // Least significant byte first; a byte every key shares is no pass at all.
    for (int shift = 0; shift < 64; shift += 8)
    {
        if (((varying >> shift) & 0xFF) == 0)
            continue;
        size_t offsets[256] = {};
        for (size_t i = 0; i < count; ++i)
            ++offsets[(from[i] >> shift) & 0xFF];
        size_t total = 0;
        for (size_t& offset : offsets)
            total += std::exchange(offset, total);
        for (size_t i = 0; i < count; ++i)
            to[offsets[(from[i] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys)
        std::memcpy(keys, from, count * sizeof(uint64_t));
}

// Sorts the entries into the order `less` gives them, keys first. fieldsOf(entry, fields) writes an
// entry's fields, read once per entry and kept for its key; prefetch(entry) asks for the data of an
// entry a few places ahead. The block is the sort's scratch: a caller that sorts every frame keeps it.
template <int kFieldCount, class Entry, class FieldsOf, class Prefetch, class Less>
void SortByDrawOrderKeys(Entry* entries, size_t count, FieldsOf fieldsOf, Prefetch prefetch, Less less,
                         dynamic_array<uint64_t>& block)
{
    if (count < 2)
        return;
    static_assert(std::is_trivially_copyable_v<Entry> && alignof(Entry) <= alignof(uint64_t));
    // One block for the keys, the counting sort's scratch, the fields and a copy of the entries.
    const auto words = [](size_t bytes) { return (bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t); };
    const size_t fieldWords = words(count * sizeof(DrawOrderFields<kFieldCount>));
    if (!block.resize(2 * count + fieldWords + words(count * sizeof(Entry))))
    {
        std::sort(entries, entries + count, less);
        return;
    }
    uint64_t* keys = block.data();
    uint64_t* scratch = keys + count;
    auto* fields = reinterpret_cast<DrawOrderFields<kFieldCount>*>(scratch + count);
    auto* unsorted = reinterpret_cast<Entry*>(scratch + count + fieldWords);
    std::memcpy(static_cast<void*>(unsorted), entries, count * sizeof(Entry));
    constexpr size_t kPrefetchAhead = 16;
    for (size_t i = 0; i < count; ++i)
    {
        if (i + kPrefetchAhead < count)
            prefetch(entries[i + kPrefetchAhead]);
        fieldsOf(entries[i], fields[i]);
    }
    // Apart from the loop that writes them, so that the wide loads here never wait on those stores.
    DrawOrderKeyLayout<kFieldCount> layout(fields[0]);
    for (size_t i = 0; i < count; ++i)
        layout.Widen(fields[i]);
    layout.Place(count);
    for (size_t i = 0; i < count; ++i)
        keys[i] = layout.Key(fields[i]) | i;
    SortDrawOrderKeys(keys, scratch, count);
    const int positionBits = layout.PositionBits();
    const uint64_t positionMask = (uint64_t(1) << positionBits) - 1;
    for (size_t i = 0; i < count; ++i)
        entries[i] = unsorted[size_t(keys[i] & positionMask)];
    if (layout.Complete())
        return;
    for (size_t first = 0; first < count;)
    {
        size_t end = first + 1;
        while (end < count && ((keys[end] ^ keys[first]) >> positionBits) == 0)
            ++end;
        if (end - first > 1)
            std::sort(entries + first, entries + end, less);
        first = end;
    }
}
