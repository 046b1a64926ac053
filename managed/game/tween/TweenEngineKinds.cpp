#include <cmath>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Rigidbody.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

enum Kind : int32_t
{
    kKindValue,
    kKindColour,
    kKindMove,
    kKindScale,
    kKindRotate,
    kKindShake,
    kKindPunch,
    kKindLook,
    kKindAudio,
    kKindOneShotAudio,
};

using KindTable = pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>;
pravix::Ref<KindTable> s_Kinds;

// The kind of a type text through one table shared by every tween; -1 for a text no kind has.
int32_t KindOf(pravix::String* type)
{
    if (s_Kinds.Get() == nullptr)
    {
        s_Kinds = pravix::NewObject<KindTable>();
        s_Kinds->Add(TweenText::Value(), kKindValue);
        s_Kinds->Add(TweenText::Colour(), kKindColour);
        s_Kinds->Add(TweenText::Move(), kKindMove);
        s_Kinds->Add(TweenText::Scale(), kKindScale);
        s_Kinds->Add(TweenText::Rotate(), kKindRotate);
        s_Kinds->Add(TweenText::Shake(), kKindShake);
        s_Kinds->Add(TweenText::Punch(), kKindPunch);
        s_Kinds->Add(TweenText::Look(), kKindLook);
        s_Kinds->Add(TweenText::Audio(), kKindAudio);
        s_Kinds->Add(TweenText::OneShotAudio(), kKindOneShotAudio);
    }
    int32_t kind = -1;
    return type != nullptr && s_Kinds->TryGetValue(type, kind) ? kind : -1;
}

bool Is(pravix::String* text, pravix::String* expected)
{
    return text != nullptr && text->View() == expected->View();
}

template <class T> T Read(pravix::Hashtable* args, pravix::String* key)
{
    return pravix::Unbox<T>(args->GetItem(key));
}

bool IsExactly(pravix::Object* value, pravix::Class* type)
{
    return value != nullptr && value->GetClass() == type;
}

// Slot 1 for a key naming an absolute target: exactly a transform gives its property, exactly a vector
// itself, any other value the start; without the key, the axis keys replace their components.
template <class FromTransform>
Vector3 AbsoluteTarget(pravix::Hashtable* args, pravix::String* key, Vector3 start, FromTransform fromTransform)
{
    if (args->Contains(key))
    {
        pravix::Object* value = args->GetItem(key);
        if (IsExactly(value, TessalyEngine::Transform::StaticClass()))
            return fromTransform(static_cast<TessalyEngine::Transform*>(value));
        if (IsExactly(value, pravix::ClassOf<Vector3>()))
            return pravix::Unbox<Vector3>(value);
        return start;
    }
    Vector3 target = start;
    if (args->Contains(TweenText::AxisX()))
        target.x = Read<float>(args, TweenText::AxisX());
    if (args->Contains(TweenText::AxisY()))
        target.y = Read<float>(args, TweenText::AxisY());
    if (args->Contains(TweenText::AxisZ()))
        target.z = Read<float>(args, TweenText::AxisZ());
    return target;
}

// Slot 1 from slot 0 and the amount, or from the axis keys where no amount is given.
template <class Combine> Vector3 ByAmount(pravix::Hashtable* args, Vector3 start, Combine combine)
{
    if (args->Contains(TweenText::Amount()))
    {
        const Vector3 amount = Read<Vector3>(args, TweenText::Amount());
        return Vector3(combine(start.x, amount.x), combine(start.y, amount.y), combine(start.z, amount.z));
    }
    Vector3 target = start;
    if (args->Contains(TweenText::AxisX()))
        target.x = combine(start.x, Read<float>(args, TweenText::AxisX()));
    if (args->Contains(TweenText::AxisY()))
        target.y = combine(start.y, Read<float>(args, TweenText::AxisY()));
    if (args->Contains(TweenText::AxisZ()))
        target.z = combine(start.z, Read<float>(args, TweenText::AxisZ()));
    return target;
}

float Add(float a, float b)
{
    return a + b;
}

template <class T> pravix::Array<T>* Slots(int32_t count)
{
    return pravix::Array<T>::New(count);
}
} // namespace

float TweenEngine::LerpAngle(float start, float end, float t)
{
    const float d = end - start;
    if (d < -180.0f)
        return start + ((360.0f - start) + end) * t;
    if (d > 180.0f)
        return start - ((360.0f - end) + start) * t;
    return start + d * t;
}

void TweenEngine::DispatchKind()
{
    using T = TweenEngine;
    switch (KindOf(tweenType))
    {
    case kKindValue:
        DispatchVariant({{TweenText::FloatValue(), &T::CaptureFloatValue, &T::ApplyFloatValue},
                         {TweenText::Vector2Value(), &T::CaptureVector2Value, &T::ApplyVector2Value},
                         {TweenText::Vector3Value(), &T::CaptureVector3Value, &T::ApplyVector3Value},
                         {TweenText::Colour(), &T::CaptureColourValue, &T::ApplyColourValue},
                         {TweenText::RectValue(), &T::CaptureRectValue, &T::ApplyRectValue}});
        break;
    case kKindColour:
        DispatchVariant({{TweenText::To(), &T::CaptureColourTo, &T::ApplyColourTo}});
        break;
    case kKindMove:
        DispatchMove();
        break;
    case kKindScale:
        DispatchVariant({{TweenText::To(), &T::CaptureScaleTo, &T::ApplyScale},
                         {TweenText::ByFactor(), &T::CaptureScaleByFactor, &T::ApplyScale},
                         {TweenText::ByOffset(), &T::CaptureScaleByOffset, &T::ApplyScale}});
        break;
    case kKindRotate:
        DispatchVariant({{TweenText::To(), &T::CaptureRotateTo, &T::ApplyRotateTo},
                         {TweenText::ByOffset(), &T::CaptureRotateByOffset, &T::ApplyRotateBy},
                         {TweenText::ByFactor(), &T::CaptureRotateByFactor, &T::ApplyRotateBy}});
        break;
    case kKindShake:
        DispatchVariant({{TweenText::Position(), &T::CaptureShakePosition, &T::ApplyShakePosition},
                         {TweenText::Scale(), &T::CaptureShakeScale, &T::ApplyShakeScale},
                         {TweenText::Rotation(), &T::CaptureShakeRotation, &T::ApplyShakeRotation}});
        break;
    case kKindPunch:
        DispatchVariant({{TweenText::Position(), &T::CapturePunchPosition, &T::ApplyPunchPosition},
                         {TweenText::Rotation(), &T::CapturePunchRotation, &T::ApplyPunchRotation},
                         {TweenText::Scale(), &T::CapturePunchScale, &T::ApplyPunchScale}});
        break;
    case kKindLook:
        DispatchVariant({{TweenText::To(), &T::CaptureLookTo, &T::ApplyLookTo}});
        break;
    case kKindAudio:
        DispatchVariant({{TweenText::To(), &T::CaptureAudioTo, &T::ApplyAudioTo}});
        break;
    case kKindOneShotAudio:
        CaptureOneShotAudio();
        applyFunction = &TweenEngine::ApplyOneShotAudio;
        break;
    default:
        break;
    }
}

void TweenEngine::DispatchVariant(std::initializer_list<VariantRow> rows)
{
    for (const VariantRow& row : rows)
    {
        if (Is(tweenVariant, row.variant))
        {
            (this->*row.capture)();
            applyFunction = row.apply;
            return;
        }
    }
}

void TweenEngine::DispatchMove()
{
    if (Is(tweenVariant, TweenText::To()) && args->Contains(TweenText::Path()))
    {
        CaptureMoveAlongPath();
        applyFunction = &TweenEngine::ApplyMoveAlongPath;
    }
    else if (Is(tweenVariant, TweenText::To()))
    {
        CaptureMoveTo();
        applyFunction = &TweenEngine::ApplyMoveTo;
    }
    else if (Is(tweenVariant, TweenText::ByFactor()) || Is(tweenVariant, TweenText::ByOffset()))
    {
        CaptureMoveBy();
        applyFunction = &TweenEngine::ApplyMoveBy;
    }
}

void TweenEngine::FaceMoveEnd(Vector3 end)
{
    pravix::Object* faces = args->GetItem(TweenText::FaceAlongPath());
    if (faces != nullptr && pravix::Unbox<bool>(faces))
        args->SetItem(TweenText::LookTarget(), pravix::BoxValue(end));
}

TessalyEngine::Vector3 TweenEngine::BeginHeldRotation(int32_t slot)
{
    const Vector3 saved = cachedTransform->GetEulerAngles();
    if (args->Contains(TweenText::LookTarget()))
        cachedTransform->SetEulerAngles(vec3Work->Data()[slot]);
    return saved;
}

void TweenEngine::EndHeldRotation(Vector3 saved)
{
    if (args->Contains(TweenText::LookTarget()))
        cachedTransform->SetEulerAngles(saved);
}

void TweenEngine::ApplySpeed(float distance)
{
    if (args->Contains(TweenText::Speed()))
        duration = std::fabs(distance) / Read<float>(args, TweenText::Speed());
}

void TweenEngine::CaptureFloatValue()
{
    floatWork = Slots<float>(3);
    floatWork->Data()[0] = Read<float>(args, TweenText::From());
    floatWork->Data()[1] = Read<float>(args, TweenText::To());
    ApplySpeed(floatWork->Data()[1] - floatWork->Data()[0]);
}

void TweenEngine::CaptureVector2Value()
{
    vec2Work = Slots<Vector2>(3);
    const Vector2 from = Read<Vector2>(args, TweenText::From());
    const Vector2 to = Read<Vector2>(args, TweenText::To());
    vec2Work->Data()[0] = from;
    vec2Work->Data()[1] = to;
    ApplySpeed(Vector3::DistanceBetween(Vector3(from.x, from.y, 0.0f), Vector3(to.x, to.y, 0.0f)));
}

void TweenEngine::CaptureVector3Value()
{
    vec3Work = Slots<Vector3>(3);
    vec3Work->Data()[0] = Read<Vector3>(args, TweenText::From());
    vec3Work->Data()[1] = Read<Vector3>(args, TweenText::To());
    ApplySpeed(Vector3::DistanceBetween(vec3Work->Data()[0], vec3Work->Data()[1]));
}

void TweenEngine::CaptureMoveTo()
{
    vec3Work = Slots<Vector3>(3);
    Vector3* slots = vec3Work->Data();
    slots[0] = useLocal ? cachedTransform->GetLocalPosition() : cachedTransform->GetPosition();
    slots[1] = AbsoluteTarget(args, TweenText::Position(), slots[0],
                              [](TessalyEngine::Transform* t) { return t->GetPosition(); });
    FaceMoveEnd(slots[1]);
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

void TweenEngine::CaptureMoveBy()
{
    vec3Work = Slots<Vector3>(5);
    Vector3* slots = vec3Work->Data();
    slots[0] = cachedTransform->GetPosition();
    slots[1] = ByAmount(args, slots[0], &Add);
    slots[3] = slots[0];
    slots[4] = cachedTransform->GetEulerAngles();
    FaceMoveEnd(slots[1]);
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

void TweenEngine::CaptureScaleTo()
{
    vec3Work = Slots<Vector3>(3);
    Vector3* slots = vec3Work->Data();
    slots[0] = cachedTransform->GetLocalScale();
    slots[1] = AbsoluteTarget(args, TweenText::Scale(), slots[0],
                              [](TessalyEngine::Transform* t) { return t->GetLocalScale(); });
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

void TweenEngine::CaptureScaleByFactor()
{
    vec3Work = Slots<Vector3>(3);
    Vector3* slots = vec3Work->Data();
    slots[0] = cachedTransform->GetLocalScale();
    slots[1] = ByAmount(args, slots[0], [](float a, float b) { return a * b; });
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

void TweenEngine::CaptureScaleByOffset()
{
    vec3Work = Slots<Vector3>(3);
    Vector3* slots = vec3Work->Data();
    slots[0] = cachedTransform->GetLocalScale();
    slots[1] = ByAmount(args, slots[0], &Add);
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

void TweenEngine::CaptureRotateTo()
{
    vec3Work = Slots<Vector3>(3);
    Vector3* slots = vec3Work->Data();
    slots[0] = useLocal ? cachedTransform->GetLocalEulerAngles() : cachedTransform->GetEulerAngles();
    const Vector3 target = AbsoluteTarget(args, TweenText::Rotation(), slots[0],
                                          [](TessalyEngine::Transform* t) { return t->GetEulerAngles(); });
    // The shorter way round: a target more than half a turn away moves by a whole turn.
    slots[1] = Vector3(LerpAngle(slots[0].x, target.x, 1.0f), LerpAngle(slots[0].y, target.y, 1.0f),
                       LerpAngle(slots[0].z, target.z, 1.0f));
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

void TweenEngine::CaptureRotateByOffset()
{
    vec3Work = Slots<Vector3>(4);
    Vector3* slots = vec3Work->Data();
    slots[0] = cachedTransform->GetEulerAngles();
    slots[1] = ByAmount(args, slots[0], &Add);
    slots[3] = slots[0];
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

void TweenEngine::CaptureRotateByFactor()
{
    vec3Work = Slots<Vector3>(4);
    Vector3* slots = vec3Work->Data();
    slots[0] = cachedTransform->GetEulerAngles();
    slots[1] = ByAmount(args, slots[0], [](float a, float turns) { return a + 360.0f * turns; });
    slots[3] = slots[0];
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

float TweenEngine::Ease(float start, float end) const
{
    // A code without a curve eases in a straight line.
    return easeFunction != nullptr ? easeFunction(start, end, progress) : EaseLinear(start, end, progress);
}

TessalyEngine::Vector3 TweenEngine::EaseSlots(TessalyEngine::Vector3 start, TessalyEngine::Vector3 end) const
{
    return Vector3(Ease(start.x, end.x), Ease(start.y, end.y), Ease(start.z, end.z));
}

void TweenEngine::ApplyFloatValue()
{
    float* slots = floatWork->Data();
    slots[2] = Ease(slots[0], slots[1]);
    args->SetItem(TweenText::OnUpdateParams(), pravix::BoxValue(progress == 1.0f ? slots[1] : slots[2]));
}

void TweenEngine::ApplyVector2Value()
{
    Vector2* slots = vec2Work->Data();
    slots[2] = Vector2(Ease(slots[0].x, slots[1].x), Ease(slots[0].y, slots[1].y));
    args->SetItem(TweenText::OnUpdateParams(), pravix::BoxValue(progress == 1.0f ? slots[1] : slots[2]));
}

void TweenEngine::ApplyVector3Value()
{
    Vector3* slots = vec3Work->Data();
    slots[2] = EaseSlots(slots[0], slots[1]);
    args->SetItem(TweenText::OnUpdateParams(), pravix::BoxValue(progress == 1.0f ? slots[1] : slots[2]));
}

void TweenEngine::BeginPositionHandOff()
{
    valueBeforeApply = cachedTransform->GetPosition();
}

void TweenEngine::EndPositionHandOff()
{
    valueAfterApply = cachedTransform->GetPosition();
    if (!usesPhysics)
        return;
    // The body travels through the physics step rather than jumping with its transform.
    cachedTransform->SetPosition(valueBeforeApply);
    GetGameObject()->GetComponent<TessalyEngine::Rigidbody>()->MovePosition(valueAfterApply);
}

void TweenEngine::BeginRotationHandOff()
{
    valueBeforeApply = cachedTransform->GetEulerAngles();
}

void TweenEngine::EndRotationHandOff()
{
    valueAfterApply = cachedTransform->GetEulerAngles();
    if (!usesPhysics)
        return;
    cachedTransform->SetEulerAngles(valueBeforeApply);
    GetGameObject()->GetComponent<TessalyEngine::Rigidbody>()->MoveRotation(
        TessalyEngine::Quaternion::FromEuler(valueAfterApply));
}

void TweenEngine::ApplyMoveTo()
{
    BeginPositionHandOff();
    Vector3* slots = vec3Work->Data();
    slots[2] = EaseSlots(slots[0], slots[1]);
    const Vector3 position = progress == 1.0f ? slots[1] : slots[2];
    if (useLocal)
        cachedTransform->SetLocalPosition(position);
    else
        cachedTransform->SetPosition(position);
    EndPositionHandOff();
}

void TweenEngine::ApplyMoveBy()
{
    BeginPositionHandOff();
    const Vector3 held = BeginHeldRotation(4);
    Vector3* slots = vec3Work->Data();
    slots[2] = EaseSlots(slots[0], slots[1]);
    cachedTransform->Translate(Vector3::Sub(slots[2], slots[3]), static_cast<TessalyEngine::Space>(spaceCode));
    slots[3] = slots[2];
    EndHeldRotation(held);
    EndPositionHandOff();
}

void TweenEngine::ApplyScale()
{
    Vector3* slots = vec3Work->Data();
    slots[2] = EaseSlots(slots[0], slots[1]);
    cachedTransform->SetLocalScale(progress == 1.0f ? slots[1] : slots[2]);
}

void TweenEngine::ApplyRotateTo()
{
    BeginRotationHandOff();
    Vector3* slots = vec3Work->Data();
    slots[2] = EaseSlots(slots[0], slots[1]);
    const TessalyEngine::Quaternion rotation =
        TessalyEngine::Quaternion::FromEuler(progress == 1.0f ? slots[1] : slots[2]);
    if (useLocal)
        cachedTransform->SetLocalRotation(rotation);
    else
        cachedTransform->SetRotation(rotation);
    EndRotationHandOff();
}

void TweenEngine::ApplyRotateBy()
{
    BeginRotationHandOff();
    Vector3* slots = vec3Work->Data();
    slots[2] = EaseSlots(slots[0], slots[1]);
    cachedTransform->Rotate(Vector3::Sub(slots[2], slots[3]), static_cast<TessalyEngine::Space>(spaceCode));
    slots[3] = slots[2];
    EndRotationHandOff();
}
} // namespace Game
