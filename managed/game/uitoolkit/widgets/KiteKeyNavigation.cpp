#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"

PRAVIX_DEFINE_ENUM(Game::KiteKeyNavigation::Constraint, "Game.dll", "Game", "KiteKeyNavigation/Constraint")
{
    using Game::KiteKeyNavigation;
    c.Literal("None", KiteKeyNavigation::kNone);
    c.Literal("Vertical", KiteKeyNavigation::kVertical);
    c.Literal("Horizontal", KiteKeyNavigation::kHorizontal);
    c.Literal("Explicit", KiteKeyNavigation::kExplicit);
}

GAME_CLASS(KiteKeyNavigation, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Key Navigation");
    using Game::KiteKeyNavigation;
}

namespace Game
{
void KiteKeyNavigation::OnEnable()
{
    if (!list)
        list = pravix::New<GameGenericList<pravix::Ref<KiteKeyNavigation>>>();
    list->Add(this);
    if (m_Started)
        SelectAtStart();
}

void KiteKeyNavigation::Start()
{
    m_Started = true;
    SelectAtStart();
}

void KiteKeyNavigation::SelectAtStart()
{
    if (startsSelected)
        UICamera::SetSelectedObject(GetGameObject());
}

void KiteKeyNavigation::OnNavigate(int32_t key)
{
    constexpr int32_t kUpArrow = 273;
    constexpr int32_t kDownArrow = 274;
    constexpr int32_t kRightArrow = 275;
    constexpr int32_t kLeftArrow = 276;
    switch (key)
    {
    case kUpArrow:
        SelectTarget(selectOnUp.Get());
        break;
    case kDownArrow:
        SelectTarget(selectOnDown.Get());
        break;
    case kRightArrow:
        SelectTarget(selectOnRight.Get());
        break;
    case kLeftArrow:
        SelectTarget(selectOnLeft.Get());
        break;
    default:
        break;
    }
}

void KiteKeyNavigation::OnClick()
{
    SelectTarget(selectOnClick.Get());
}

void KiteKeyNavigation::SelectTarget(TessalyEngine::GameObject* target)
{
    if (GetEnabled() && TessalyEngine::Object::IsAlive(target))
        UICamera::SetSelectedObject(target);
}

void KiteKeyNavigation::OnDisable()
{
    if (list)
        list->Remove(this);
}
} // namespace Game
