#include "managed/game/input/touch/HelmTouchControl.h"

#include <cmath>

#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/touch/HelmTouchManager.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmTouchControl, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

void HelmTouchControl::Awake()
{
    m_Setup = pravix::Delegate<void()>::Create(this, &HelmTouchControl::SetupControl);
    HelmTouchManager::AddWhenReady(m_Setup);
}

void HelmTouchControl::SetupControl()
{
    if (!GetEnabled())
        return;
    CreateControl();
    ConfigureControl();
}

void HelmTouchControl::OnDestroy()
{
    DestroyControl();
    TessalyEngine::Resources::UnloadUnusedAssets();
}

Vector3 HelmTouchControl::OffsetToWorldPosition(HelmTouchAnchor anchor, Vector2 offset, HelmTouchUnit unit,
                                                bool lockAspectRatio)
{
    Vector2 world;
    if (unit == HelmTouchUnit::Pixels)
    {
        const Vector2 pixels = HelmTouchLayout::RoundVector(offset);
        const float perPixel = HelmTouchManager::PixelToWorldUnits();
        world = Vector2(pixels.x * perPixel, pixels.y * perPixel);
    }
    else if (lockAspectRatio)
    {
        const float perPercent = HelmTouchManager::PercentToWorldUnits();
        world = Vector2(offset.x * perPercent, offset.y * perPercent);
    }
    else
    {
        const Vector3 perPercent = HelmTouchManager::PercentVectorToWorld();
        world = Vector2(offset.x * perPercent.x, offset.y * perPercent.y);
    }
    const Vector3 point =
        HelmTouchManager::ViewPointToWorld(HelmTouchLayout::AnchorToViewPoint(static_cast<int32_t>(anchor)));
    return Vector3(point.x + world.x, point.y + world.y, point.z);
}

namespace
{
// A code the device lacks would reach the null control every device shares, and every absent control of
// every device would then read as this one.
HelmDeviceControl* HeldControl(int32_t target)
{
    HelmDevice* device = HelmTouchManager::Device();
    if (device == nullptr || target == 0 || !device->HasControl(target))
        return nullptr;
    return device->ControlByType(target);
}

bool FeedsLeft(HelmTouchStickTarget target)
{
    return target == HelmTouchStickTarget::LeftStick || target == HelmTouchStickTarget::Both;
}

bool FeedsRight(HelmTouchStickTarget target)
{
    return target == HelmTouchStickTarget::RightStick || target == HelmTouchStickTarget::Both;
}
} // namespace

void HelmTouchControl::SubmitButtonState(int32_t target, bool state, uint64_t updateTick, float deltaTime)
{
    if (HelmDeviceControl* control = HeldControl(target))
        control->FeedState(state, updateTick, deltaTime);
}

void HelmTouchControl::CommitButton(int32_t target)
{
    if (HelmDeviceControl* control = HeldControl(target))
        control->Commit();
}

void HelmTouchControl::SubmitAnalogValue(HelmTouchStickTarget target, Vector2 value, float lowerDeadZone,
                                         float upperDeadZone, uint64_t updateTick, float deltaTime)
{
    SubmitRawAnalogValue(target, HelmUtility::RadialDeadZone(value, lowerDeadZone, upperDeadZone), updateTick,
                         deltaTime);
}

void HelmTouchControl::SubmitRawAnalogValue(HelmTouchStickTarget target, Vector2 value, uint64_t updateTick, float)
{
    HelmDevice* device = HelmTouchManager::Device();
    if (device == nullptr)
        return;
    if (FeedsLeft(target))
        device->UpdateLeftStickWithValue(value.x, value.y, updateTick);
    if (FeedsRight(target))
        device->UpdateRightStickWithValue(value.x, value.y, updateTick);
}

void HelmTouchControl::CommitAnalog(HelmTouchStickTarget target)
{
    HelmDevice* device = HelmTouchManager::Device();
    if (device == nullptr)
        return;
    if (FeedsLeft(target))
        device->CommitLeftStick();
    if (FeedsRight(target))
        device->CommitRightStick();
}

Vector2 HelmTouchControl::SnapTo(Vector2 vector, int32_t directions)
{
    if (directions == 0)
        return vector;
    return SnapTo(vector, 360.0f / static_cast<float>(directions));
}

Vector2 HelmTouchControl::SnapTo(Vector2 vector, float stepAngle)
{
    const float angle = Vector2::AngleBetween(Vector2::UpAxis(), vector);
    if (angle < stepAngle * 0.5f)
        return Vector2(0.0f, vector.GetLength());
    if (angle > 180.0f - stepAngle * 0.5f)
        return Vector2(0.0f, -vector.GetLength());
    // The default rounding mode of nearbyint takes halves to the even step.
    const float step = std::nearbyint(angle / stepAngle);
    const float turn = step * stepAngle - angle;
    const Vector3 point(vector.x, vector.y, 0.0f);
    const Vector3 axis = Vector3::CrossProduct(Vector3(0.0f, 1.0f, 0.0f), point);
    const Vector3 turned =
        TessalyEngine::Quaternion::RotateVector(TessalyEngine::Quaternion::AngleAxis(turn, axis), point);
    return Vector2(turned.x, turned.y);
}
void HelmTouchControl::ChangeSetting(int32_t& setting, int32_t value)
{
    if (value == setting)
        return;
    setting = value;
    m_ConfigDirty = true;
}

void HelmTouchControl::ChangeSetting(Vector2& setting, Vector2 value)
{
    if (!Vector2::NotEqual(value, setting))
        return;
    setting = value;
    m_ConfigDirty = true;
}

void HelmTouchControl::ChangeSetting(TessalyEngine::Rect& setting, TessalyEngine::Rect value)
{
    if (value.x == setting.x && value.y == setting.y && value.width == setting.width && value.height == setting.height)
        return;
    setting = value;
    m_ConfigDirty = true;
}

void HelmTouchControl::LetGo(pravix::Ref<HelmTouch>& held)
{
    if (!held)
        return;
    TouchEnded(held);
    held = nullptr;
}

bool HelmTouchControl::ConfigureIfChanged()
{
    if (!m_ConfigDirty)
        return false;
    ConfigureControl();
    m_ConfigDirty = false;
    return true;
}
} // namespace Game
