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

    PRAVIX_FIELD(constraint, pravix::kFieldPublic, Constraint) = kNone;
    PRAVIX_FIELD(startsSelected, pravix::kFieldPublic, bool) = false;
    // What each action selects; none leaves the selection where it is.
    PRAVIX_FIELD(selectOnUp, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(selectOnDown, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(selectOnLeft, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(selectOnRight, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(selectOnClick, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

    static inline pravix::Ref<GameGenericList<pravix::Ref<KiteKeyNavigation>>> list;

private:
    // Selects the object when it starts selected.
    void SelectAtStart();
    void SelectTarget(TessalyEngine::GameObject* target);

    bool m_Started = false;
};
} // namespace Game

PRAVIX_ENUM(Game::KiteKeyNavigation::Constraint)
