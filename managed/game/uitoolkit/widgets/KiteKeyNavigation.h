#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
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
    // The arrow keys 273 to 276 select the up, down, right and left targets; the click selects its own.
    PRAVIX_MESSAGE(void, OnNavigate, int32_t key);
    PRAVIX_MESSAGE(void, OnClick);

    Constraint constraint = kNone;
    bool startsSelected = false;
    // What each action selects; none leaves the selection where it is.
    pravix::Ref<TessalyEngine::GameObject> selectOnUp;
    pravix::Ref<TessalyEngine::GameObject> selectOnDown;
    pravix::Ref<TessalyEngine::GameObject> selectOnLeft;
    pravix::Ref<TessalyEngine::GameObject> selectOnRight;
    pravix::Ref<TessalyEngine::GameObject> selectOnClick;

    static inline pravix::Ref<GameGenericList<pravix::Ref<KiteKeyNavigation>>> list;

private:
    // Selects the object when it starts selected.
    void SelectAtStart();
    void SelectTarget(TessalyEngine::GameObject* target);

    bool m_Started = false;
};
} // namespace Game

PRAVIX_ENUM(Game::KiteKeyNavigation::Constraint)
