#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameGenericList.h"

namespace Game
{
// Marks an object the controller can move to. Enabled components are listed in the order they were
// enabled; the event system picks the controller's first object from that list.
class KiteKeyNavigation : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteKeyNavigation, TessalyEngine::PravixBehaviour)
public:
    enum Constraint : int32_t
    {
        kNone = 0,
        kVertical = 1,
        kHorizontal = 2,
        kExplicit = 3,
    };

    KiteKeyNavigation() = default;

    // Listed; a component enabled again after its start selects its object again when it starts selected.
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Start);

    Constraint constraint = kNone;
    bool startsSelected = false;

    static inline pravix::Ref<GameGenericList<pravix::Ref<KiteKeyNavigation>>> list;

private:
    // Selects the object when it starts selected.
    void SelectAtStart();

    bool m_Started = false;
};
} // namespace Game
