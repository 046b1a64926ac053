#include "managed/game/input/HelmDeviceControl.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmDeviceControl, Game::HelmAxis) {}

namespace Game
{
HelmDeviceControl::HelmDeviceControl() : m_Handle(pravix::Literal<"None">()) {}

HelmDeviceControl::HelmDeviceControl(pravix::String* handle, int32_t target)
    : m_Handle(handle), m_Target(target), m_IsButton(HelmUtility::IsButtonType(target)), m_IsAnalog(!m_IsButton)
{
}

HelmDeviceControl* HelmDeviceControl::Null()
{
    static HelmDeviceControl* const null = []
    {
        HelmDeviceControl* control = pravix::NewObject<HelmDeviceControl>();
        // Every device hands this one out for each control it lacks, so a change would show in all of them.
        control->MakeInert();
        pravix::NewHandle(control, pravix::HandleKind::kStrong);
        return control;
    }();
    return null;
}

bool HelmDeviceControl::IsStandard() const
{
    return HelmUtility::IsStandardType(m_Target);
}
} // namespace Game
