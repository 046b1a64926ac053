#pragma once
#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/actions/HelmKeyId.h"

namespace Game
{
// Up to eight key ids packed into one word, the first in the lowest byte. Chords with equal words are
// equal whatever their counts.
struct HelmKeyChord
{
    static constexpr int32_t kMaxKeys = 8;

    int32_t Count = 0;
    uint64_t Packed = 0;

    // Keys after the eighth are dropped.
    static HelmKeyChord FromKeys(std::initializer_list<HelmKeyId> keys);
    static HelmKeyChord FromKeys(pravix::Array<int32_t>* keys);

    // Nothing happens to a full chord.
    void Add(HelmKeyId key);
    // IndexOutOfRangeException outside 0 to Count - 1.
    HelmKeyId KeyAt(int32_t index) const;
    void Clear() { Count = 0, Packed = 0; }
    // Every key's row held; an empty chord never is.
    bool IsHeld() const;
    // The keys' display labels joined, the empty text for an empty chord.
    pravix::String* Label() const;

    // With modifierChords: the held generic modifiers and the first other held key, or empty when no other
    // key is held. Without: the first held side-specific modifier alone, else the first other held key.
    static HelmKeyChord CaptureHeld(bool modifierChords);

    friend bool operator==(const HelmKeyChord& a, const HelmKeyChord& b) { return a.Packed == b.Packed; }
    int32_t GetHashCode() const { return static_cast<int32_t>(static_cast<uint32_t>(Packed) ^ (Packed >> 32)); }
};
static_assert(sizeof(HelmKeyChord) == 16);
} // namespace Game
