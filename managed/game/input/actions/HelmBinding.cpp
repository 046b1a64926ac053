#include "managed/game/input/actions/HelmBinding.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/actions/HelmAction.h"

GAME_CLASS(HelmBinding, pravix::Object) {}

namespace Game
{
bool HelmBinding::Equals(pravix::Object* other)
{
    auto* binding = pravix::As<HelmBinding>(other);
    return binding != nullptr && binding->Kind() == Kind() && SameAs(binding);
}

bool HelmBinding::AreEqual(HelmBinding* a, HelmBinding* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->Kind() != b->Kind())
        return false;
    return a->SameAs(b);
}

HelmAction* HelmBinding::Action() const
{
    return static_cast<HelmAction*>(m_Action.Get());
}

void HelmBinding::SetAction(HelmAction* action)
{
    m_Action = action;
}

HelmDevice* HelmBinding::BoundDevice(const char* what)
{
    if (Action() == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::Str(what));
        return nullptr;
    }
    return Action()->Device();
}
} // namespace Game
