#include <cmath>

#include "Platform/Pravix/Box.h"
#include "managed/engine/Random.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenSupport.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

// A shake's or punch's swing per axis: the amount, or the axis keys with the others still.
Vector3 Amplitude(pravix::Hashtable* args)
{
    if (args->Contains(TweenText::Amount()))
        return pravix::Unbox<Vector3>(args->GetItem(TweenText::Amount()));
    return tweensupport::AxisKeysOver(args, Vector3(0.0f, 0.0f, 0.0f));
}

// A shake's or punch's slots: where it starts in the first, its swing in the second, the kind's own after.
pravix::Array<Vector3>* SwingSlots(int32_t count, Vector3 start, pravix::Hashtable* args)
{
    auto* slots = pravix::Array<Vector3>::New(count);
    slots->Data()[0] = start;
    slots->Data()[1] = Amplitude(args);
    return slots;
}

float Punch(float amplitude, float t)
{
    if (amplitude > 0.0f)
        return TweenEngine::PunchCurve(amplitude, t);
    if (amplitude < 0.0f)
        return -TweenEngine::PunchCurve(-amplitude, t);
    return 0.0f;
}
} // namespace

float TweenEngine::PunchCurve(float amplitude, float t)
{
    if (t == 0.0f || t == 1.0f)
        return 0.0f;
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin(t * 6.2831855f / 0.3f);
}

TessalyEngine::Vector3 TweenEngine::ShakeOffset() const
{
    // Fresh about the root each call, so the shake never drifts; it dies down with the pass.
    const float d = 1.0f - progress;
    const Vector3 amplitude = vec3Work->Data()[1];
    const float x = TessalyEngine::Random::Range(-amplitude.x * d, amplitude.x * d);
    const float y = TessalyEngine::Random::Range(-amplitude.y * d, amplitude.y * d);
    const float z = TessalyEngine::Random::Range(-amplitude.z * d, amplitude.z * d);
    return Vector3(x, y, z);
}

TessalyEngine::Vector3 TweenEngine::PunchOffset() const
{
    const Vector3 amplitude = vec3Work->Data()[1];
    return Vector3(Punch(amplitude.x, progress), Punch(amplitude.y, progress), Punch(amplitude.z, progress));
}

void TweenEngine::CaptureShakePosition()
{
    vec3Work = SwingSlots(4, useLocal ? cachedTransform->GetLocalPosition() : cachedTransform->GetPosition(), args);
    vec3Work->Data()[3] = cachedTransform->GetEulerAngles();
}

void TweenEngine::CaptureShakeScale()
{
    vec3Work = SwingSlots(3, cachedTransform->GetLocalScale(), args);
}

void TweenEngine::CaptureShakeRotation()
{
    vec3Work = SwingSlots(3, cachedTransform->GetEulerAngles(), args);
}

void TweenEngine::CapturePunchPosition()
{
    vec3Work = SwingSlots(5, cachedTransform->GetPosition(), args);
    vec3Work->Data()[4] = cachedTransform->GetEulerAngles();
}

void TweenEngine::CapturePunchRotation()
{
    vec3Work = SwingSlots(4, cachedTransform->GetEulerAngles(), args);
}

void TweenEngine::CapturePunchScale()
{
    vec3Work = SwingSlots(3, cachedTransform->GetLocalScale(), args);
}

void TweenEngine::ApplyShakePosition()
{
    BeginPositionHandOff();
    const Vector3 held = BeginHeldRotation(3);
    Vector3* slots = vec3Work->Data();
    slots[2] = ShakeOffset();
    const Vector3 position = Vector3::Add(slots[0], slots[2]);
    if (useLocal)
        cachedTransform->SetLocalPosition(position);
    else
        cachedTransform->SetPosition(position);
    EndHeldRotation(held);
    EndPositionHandOff();
}

void TweenEngine::ApplyShakeScale()
{
    Vector3* slots = vec3Work->Data();
    slots[2] = ShakeOffset();
    cachedTransform->SetLocalScale(Vector3::Add(slots[0], slots[2]));
}

void TweenEngine::ApplyShakeRotation()
{
    BeginRotationHandOff();
    Vector3* slots = vec3Work->Data();
    cachedTransform->SetEulerAngles(slots[0]);
    slots[2] = ShakeOffset();
    cachedTransform->Rotate(slots[2], static_cast<TessalyEngine::Space>(spaceCode));
    EndRotationHandOff();
}

void TweenEngine::ApplyPunchPosition()
{
    BeginPositionHandOff();
    const Vector3 held = BeginHeldRotation(4);
    Vector3* slots = vec3Work->Data();
    slots[2] = PunchOffset();
    cachedTransform->Translate(Vector3::Sub(slots[2], slots[3]), static_cast<TessalyEngine::Space>(spaceCode));
    slots[3] = slots[2];
    EndHeldRotation(held);
    EndPositionHandOff();
}

void TweenEngine::ApplyPunchRotation()
{
    BeginRotationHandOff();
    Vector3* slots = vec3Work->Data();
    slots[2] = PunchOffset();
    cachedTransform->Rotate(Vector3::Sub(slots[2], slots[3]), static_cast<TessalyEngine::Space>(spaceCode));
    slots[3] = slots[2];
    EndRotationHandOff();
}

void TweenEngine::ApplyPunchScale()
{
    Vector3* slots = vec3Work->Data();
    slots[2] = PunchOffset();
    cachedTransform->SetLocalScale(Vector3::Add(slots[0], slots[2]));
}
} // namespace Game
