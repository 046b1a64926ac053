#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class SpriteView;
class TeamMember;

// The member information panel. So far: what the member screens share of it, the member shown, its
// roster place and the equipment slot chosen, and the panel's character views by member id.
class MemberInfoPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MemberInfoPanel, TessalyEngine::PravixBehaviour)
public:
    MemberInfoPanel();

    static constexpr int32_t kNoMember = -1;

    pravix::Ref<pravix::List<pravix::Ref<SpriteView>>> views;

    static inline pravix::Ref<TeamMember> shownMember;
    static inline int32_t shownIndex = kNoMember;
    static inline int32_t selectedSlot = 0;
    static inline pravix::Ref<MemberInfoPanel> instance;
};
} // namespace Game
