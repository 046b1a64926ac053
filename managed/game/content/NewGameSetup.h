#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/MemberTemplate.h"
#include "managed/game/content/StartingItems.h"

namespace Game
{
// A prepared start carried across scene loads: the game mode, the five starting members and the
// starting items. The profile builds its roster from it when there is one.
class NewGameSetup : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NewGameSetup, TessalyEngine::PravixBehaviour)
public:
    NewGameSetup() = default;

    static constexpr int32_t kMemberCount = 5;

    // Null until a holder wakes, and again once the profile has built a roster from it; a later holder
    // takes its place.
    static NewGameSetup* Instance() { return instance; }
    PRAVIX_MESSAGE(void, Awake);

    PRAVIX_FIELD(Mode, pravix::kFieldPublic, int32_t) = 1;
    // Members 0 to 4 in order.
    PRAVIX_FIELD(MemberTemplates, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<MemberTemplate>>>);
    PRAVIX_FIELD(StartingInventory, pravix::kFieldPublic, pravix::Ref<StartingItems>);

    static inline pravix::Ref<NewGameSetup> instance;
};
} // namespace Game
