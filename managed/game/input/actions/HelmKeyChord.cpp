#include "managed/game/input/actions/HelmKeyChord.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/input/actions/HelmKeyEntry.h"

namespace Game
{
HelmKeyChord HelmKeyChord::FromKeys(std::initializer_list<HelmKeyId> keys)
{
    HelmKeyChord chord;
    for (HelmKeyId key : keys)
        chord.Add(key);
    return chord;
}

HelmKeyChord HelmKeyChord::FromKeys(pravix::Array<int32_t>* keys)
{
    HelmKeyChord chord;
    for (int32_t key : *pravix::Ref<pravix::Array<int32_t>>(keys))
        chord.Add(static_cast<HelmKeyId>(key));
    return chord;
}

void HelmKeyChord::Add(HelmKeyId key)
{
    if (Count == kMaxKeys)
        return;
    Packed |= static_cast<uint64_t>(static_cast<uint8_t>(key)) << (8 * Count);
    Count++;
}

HelmKeyId HelmKeyChord::KeyAt(int32_t index) const
{
    if (index < 0 || index >= Count)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>(pravix::Str(
            ("Key index " + std::to_string(index) + " is outside a chord of " + std::to_string(Count) + " keys.")
                .c_str())));
    return static_cast<HelmKeyId>((Packed >> (8 * index)) & 0xFFu);
}

bool HelmKeyChord::IsHeld() const
{
    if (Count == 0)
        return false;
    for (int32_t i = 0; i < Count; i++)
        if (!HelmKeyEntry::Row(static_cast<int32_t>(KeyAt(i))).IsHeld())
            return false;
    return true;
}

pravix::String* HelmKeyChord::Label() const
{
    pravix::String* label = pravix::String::Empty();
    for (int32_t i = 0; i < Count; i++)
    {
        if (i > 0)
            label = pravix::String::Concat(label, pravix::Literal<" + ">());
        label = pravix::String::Concat(label, HelmKeyEntry::Row(static_cast<int32_t>(KeyAt(i))).DisplayLabel());
    }
    return label;
}

HelmKeyChord HelmKeyChord::CaptureHeld(bool modifierChords)
{
    HelmKeyChord chord;
    if (modifierChords)
    {
        for (int32_t id = 1; id <= 4; id++)
            if (HelmKeyEntry::Row(id).IsHeld())
                chord.Add(static_cast<HelmKeyId>(id));
    }
    else
    {
        for (int32_t id = 5; id <= 12; id++)
            if (HelmKeyEntry::Row(id).IsHeld())
                return FromKeys({static_cast<HelmKeyId>(id)});
    }
    for (int32_t id = 13; id < kHelmKeyCount; id++)
        if (HelmKeyEntry::Row(id).IsHeld())
        {
            chord.Add(static_cast<HelmKeyId>(id));
            return chord;
        }
    return HelmKeyChord();
}
} // namespace Game
