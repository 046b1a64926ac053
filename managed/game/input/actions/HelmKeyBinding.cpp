#include "managed/game/input/actions/HelmKeyBinding.h"

#include "Platform/Pravix/Cast.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/actions/HelmBindingSteps.h"

GAME_CLASS(HelmKeyBinding, Game::HelmBinding) {}

namespace Game
{
using HelmBindingSteps::ReadInRange;
using HelmBindingSteps::Refuse;

bool HelmKeyBinding::SameAs(HelmBinding* other)
{
    auto* key = pravix::As<HelmKeyBinding>(other);
    return key != nullptr && key->m_Chord == m_Chord;
}

void HelmKeyBinding::Write(pravix::BinaryWriter* writer)
{
    writer->WriteInt32(m_Chord.Count);
    writer->WriteUInt64(m_Chord.Packed);
}

void HelmKeyBinding::Read(pravix::BinaryReader* reader)
{
    const int32_t count = ReadInRange(reader, "The key count", 0, HelmKeyChord::kMaxKeys);
    const uint64_t packed = reader->ReadUInt64();
    for (int32_t i = 0; i < HelmKeyChord::kMaxKeys; i++)
    {
        const int64_t key = static_cast<int64_t>((packed >> (8 * i)) & 0xFFu);
        if (i < count ? key >= kHelmKeyCount : key != 0)
            Refuse(i < count ? "The key id" : "The unused key byte", key);
    }
    m_Chord.Count = count;
    m_Chord.Packed = packed;
}
} // namespace Game
