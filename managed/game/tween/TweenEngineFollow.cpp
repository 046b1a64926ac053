#include <limits>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Rigidbody.h"
#include "managed/engine/Time.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/TweenSupport.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using namespace tweensupport;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// Each call damps from rest, so it keeps nothing between frames.
float Damp(float current, float goal, float smoothTime)
{
    float velocity = 0.0f;
    return TessalyEngine::Mathf::SmoothFollow(current, goal, velocity, smoothTime, kNoSpeedLimit,
                                              TessalyEngine::Time::GetDeltaTime());
}

float DampAngle(float current, float goal, float smoothTime)
{
    float velocity = 0.0f;
    return TessalyEngine::Mathf::SmoothFollowAngle(current, goal, velocity, smoothTime, kNoSpeedLimit,
                                                   TessalyEngine::Time::GetDeltaTime());
}

Vector3 Damp(Vector3 current, Vector3 goal, float smoothTime)
{
    return Vector3(Damp(current.x, goal.x, smoothTime), Damp(current.y, goal.y, smoothTime),
                   Damp(current.z, goal.z, smoothTime));
}

Vector3 DampAngles(Vector3 current, Vector3 goal, float smoothTime)
{
    return Vector3(DampAngle(current.x, goal.x, smoothTime), DampAngle(current.y, goal.y, smoothTime),
                   DampAngle(current.z, goal.z, smoothTime));
}

float SmoothingTime(pravix::Hashtable* args)
{
    float duration = 0.0f;
    return TryRead(args, TweenText::Duration(), duration) ? duration * TweenDefaults::updateTimeFactor
                                                          : TweenDefaults::updateTimeDefault;
}

bool IsTransform(pravix::Object* value)
{
    return value != nullptr && value->GetClass() == Transform::StaticClass();
}

// A goal under a key: a transform stands for its value as `read` gives it, anything else is a boxed vector;
// false when the key is absent.
bool TryGoal(pravix::Object* value, Vector3 (Transform::*read)(), Vector3& goal)
{
    if (value == nullptr)
        return false;
    goal = IsTransform(value) ? (static_cast<Transform*>(value)->*read)() : pravix::Unbox<Vector3>(value);
    return true;
}

// The axis keys over a start, one by one.
Vector3 AxisGoal(pravix::Hashtable* args, Vector3 goal)
{
    TryRead(args, TweenText::AxisX(), goal.x);
    TryRead(args, TweenText::AxisY(), goal.y);
    TryRead(args, TweenText::AxisZ(), goal.z);
    return goal;
}

// A rigid body makes the move: the transform goes back and the body travels through the physics step.
void HandPositionToBody(GameObject* target, Vector3 before)
{
    auto* body = LiveComponent<TessalyEngine::Rigidbody>(target);
    if (body == nullptr)
        return;
    Transform* transform = target->GetTransform();
    const Vector3 after = transform->GetPosition();
    transform->SetPosition(before);
    body->MovePosition(after);
}

void HandRotationToBody(GameObject* target, Vector3 before)
{
    auto* body = LiveComponent<TessalyEngine::Rigidbody>(target);
    if (body == nullptr)
        return;
    Transform* transform = target->GetTransform();
    const Vector3 after = transform->GetEulerAngles();
    transform->SetEulerAngles(before);
    body->MoveRotation(TessalyEngine::Quaternion::FromEuler(after));
}

pravix::Hashtable* ShortArgs(pravix::String* key, pravix::Object* value, float seconds)
{
    return TweenEngine::MakeArgs({key, value, TweenText::Duration(), pravix::BoxValue(seconds)});
}
} // namespace

void TweenEngine::FollowColour(GameObject* target, pravix::Hashtable* args)
{
    // Numbers become floats in place; the keys are read as they stand.
    NormalizeArgs(args);
    bool toChildren = true;
    TryRead(args, TweenText::ApplyToChildren(), toChildren);
    if (toChildren)
    {
        Transform* transform = target->GetTransform();
        for (int32_t i = 0; i < transform->GetChildCount(); i++)
            FollowColour(transform->GetChild(i)->GetGameObject(), args);
    }
    Color start;
    if (!ReadColourHolder(target, start))
        return;
    Color goal = start;
    if (!TryRead(args, TweenText::Colour(), goal))
    {
        TryRead(args, TweenText::ColourR(), goal.r);
        TryRead(args, TweenText::ColourG(), goal.g);
        TryRead(args, TweenText::ColourB(), goal.b);
        TryRead(args, TweenText::ColourA(), goal.a);
    }
    const float smoothing = SmoothingTime(args);
    WriteColourHolder(target, Color(Damp(start.r, goal.r, smoothing), Damp(start.g, goal.g, smoothing),
                                    Damp(start.b, goal.b, smoothing), Damp(start.a, goal.a, smoothing)));
}

void TweenEngine::FollowColour(GameObject* target, Color colour, float seconds)
{
    FollowColour(target, ShortArgs(TweenText::Colour(), pravix::BoxValue(colour), seconds));
}

void TweenEngine::FollowFade(GameObject* target, pravix::Hashtable* args)
{
    // Without an alpha there is nothing to fade to: the other channels still follow.
    if (pravix::Object* alpha = args->GetItem(TweenText::Alpha()))
        args->SetItem(TweenText::ColourA(), alpha);
    FollowColour(target, args);
}

void TweenEngine::FollowFade(GameObject* target, float alpha, float seconds)
{
    FollowFade(target, ShortArgs(TweenText::Alpha(), pravix::BoxValue(alpha), seconds));
}

void TweenEngine::FollowAudio(GameObject* target, pravix::Hashtable* args)
{
    NormalizeArgs(args);
    TessalyEngine::AudioSource* source = AudioSourceFor(args, target);
    if (source == nullptr)
    {
        TessalyEngine::Debug::WriteError(TweenMessage::AudioUpdateNeedsSource());
        return;
    }
    float volume = source->GetVolume();
    float pitch = source->GetPitch();
    TryRead(args, TweenText::Volume(), volume);
    TryRead(args, TweenText::Pitch(), pitch);
    const float smoothing = SmoothingTime(args);
    const float nextVolume = DampAngle(source->GetVolume(), volume, smoothing);
    const float nextPitch = DampAngle(source->GetPitch(), pitch, smoothing);
    source->SetVolume(nextVolume);
    source->SetPitch(nextPitch);
}

void TweenEngine::FollowAudio(GameObject* target, float volume, float pitch, float seconds)
{
    FollowAudio(target, MakeArgs({TweenText::Volume(), pravix::BoxValue(volume), TweenText::Pitch(),
                                  pravix::BoxValue(pitch), TweenText::Duration(), pravix::BoxValue(seconds)}));
}

void TweenEngine::FollowRotation(GameObject* target, pravix::Hashtable* args)
{
    // Numbers become floats in place; the keys are read as they stand.
    NormalizeArgs(args);
    Transform* transform = target->GetTransform();
    const Vector3 before = transform->GetEulerAngles();
    const bool local = BoolOr(args, TweenText::IsLocal(), TweenDefaults::useLocal);
    const Vector3 start = local ? transform->GetLocalEulerAngles() : before;
    Vector3 goal = start;
    TryGoal(args->GetItem(TweenText::Rotation()), &Transform::GetEulerAngles, goal);
    const Vector3 result = DampAngles(start, goal, SmoothingTime(args));
    if (local)
        transform->SetLocalEulerAngles(result);
    else
        transform->SetEulerAngles(result);
    HandRotationToBody(target, before);
}

void TweenEngine::FollowRotation(GameObject* target, Vector3 eulerAngles, float seconds)
{
    FollowRotation(target, ShortArgs(TweenText::Rotation(), pravix::BoxValue(eulerAngles), seconds));
}

void TweenEngine::FollowScale(GameObject* target, pravix::Hashtable* args)
{
    // Numbers become floats in place; the keys are read as they stand.
    NormalizeArgs(args);
    Transform* transform = target->GetTransform();
    const Vector3 start = transform->GetLocalScale();
    Vector3 goal = start;
    if (!TryGoal(args->GetItem(TweenText::Scale()), &Transform::GetLocalScale, goal))
        goal = AxisGoal(args, start);
    transform->SetLocalScale(Damp(start, goal, SmoothingTime(args)));
}

void TweenEngine::FollowScale(GameObject* target, Vector3 scale, float seconds)
{
    FollowScale(target, ShortArgs(TweenText::Scale(), pravix::BoxValue(scale), seconds));
}

void TweenEngine::FollowPosition(GameObject* target, pravix::Hashtable* args)
{
    // Numbers become floats in place; the keys are read as they stand.
    NormalizeArgs(args);
    Transform* transform = target->GetTransform();
    const Vector3 before = transform->GetPosition();
    const bool local = BoolOr(args, TweenText::IsLocal(), TweenDefaults::useLocal);
    const Vector3 start = local ? transform->GetLocalPosition() : before;
    Vector3 goal = start;
    if (!TryGoal(args->GetItem(TweenText::Position()), &Transform::GetPosition, goal))
        goal = AxisGoal(args, start);
    const Vector3 result = Damp(start, goal, SmoothingTime(args));
    bool faces = false;
    if (TryRead(args, TweenText::FaceAlongPath(), faces) && faces)
        args->SetItem(TweenText::LookTarget(), pravix::BoxValue(result));
    if (args->Contains(TweenText::LookTarget()))
        FollowLook(target, args);
    if (local)
        transform->SetLocalPosition(result);
    else
        transform->SetPosition(result);
    HandPositionToBody(target, before);
}

void TweenEngine::FollowPosition(GameObject* target, Vector3 position, float seconds)
{
    FollowPosition(target, ShortArgs(TweenText::Position(), pravix::BoxValue(position), seconds));
}

void TweenEngine::FollowLook(GameObject* target, pravix::Hashtable* args)
{
    // Numbers become floats in place; the keys are read as they stand.
    NormalizeArgs(args);
    float seconds = 0.0f;
    float smoothing = TweenDefaults::updateTimeDefault;
    if (TryRead(args, TweenText::LookDuration(), seconds))
        smoothing = seconds * TweenDefaults::updateTimeFactor;
    else if (TryRead(args, TweenText::Duration(), seconds))
        smoothing = seconds * 0.15f * TweenDefaults::updateTimeFactor;
    pravix::Object* lookTarget = args->GetItem(TweenText::LookTarget());
    if (lookTarget == nullptr)
    {
        TessalyEngine::Debug::WriteError(TweenMessage::LookUpdateNeedsTarget());
        return;
    }
    Transform* transform = target->GetTransform();
    const Vector3 start = transform->GetEulerAngles();
    Vector3 up = TweenDefaults::upAxis;
    pravix::Object* upValue = args->GetItem(TweenText::Up());
    if (upValue != nullptr && upValue->GetClass() == pravix::ClassOf<Vector3>())
        up = pravix::Unbox<Vector3>(upValue);
    if (IsTransform(lookTarget))
        transform->LookAt(static_cast<Transform*>(lookTarget), up);
    else
        transform->LookAt(pravix::Unbox<Vector3>(lookTarget), up);
    const Vector3 goal = transform->GetEulerAngles();
    transform->SetEulerAngles(start);
    transform->SetEulerAngles(DampAngles(start, goal, smoothing));
    auto* axis = pravix::As<pravix::String>(args->GetItem(TweenText::Axis()));
    if (axis == nullptr)
        return;
    Vector3 turned = transform->GetEulerAngles();
    if (axis->View() == TweenText::AxisX()->View())
        turned = Vector3(turned.x, start.y, start.z);
    else if (axis->View() == TweenText::AxisY()->View())
        turned = Vector3(start.x, turned.y, start.z);
    else if (axis->View() == TweenText::AxisZ()->View())
        turned = Vector3(start.x, start.y, turned.z);
    transform->SetEulerAngles(turned);
}

void TweenEngine::FollowLook(GameObject* target, Vector3 point, float seconds)
{
    FollowLook(target, ShortArgs(TweenText::LookTarget(), pravix::BoxValue(point), seconds));
}

float TweenEngine::ApproachFloat(float current, float target, float rate)
{
    return current + (target - current) * rate * TessalyEngine::Time::GetDeltaTime();
}

TessalyEngine::Vector2 TweenEngine::ApproachVector2(TessalyEngine::Vector2 current, TessalyEngine::Vector2 target,
                                                    float rate)
{
    return TessalyEngine::Vector2(ApproachFloat(current.x, target.x, rate), ApproachFloat(current.y, target.y, rate));
}

Vector3 TweenEngine::ApproachVector3(Vector3 current, Vector3 target, float rate)
{
    return Vector3(ApproachFloat(current.x, target.x, rate), ApproachFloat(current.y, target.y, rate),
                   ApproachFloat(current.z, target.z, rate));
}

TessalyEngine::Rect TweenEngine::ApproachRect(TessalyEngine::Rect current, TessalyEngine::Rect target, float rate)
{
    return TessalyEngine::Rect(ApproachFloat(current.x, target.x, rate), ApproachFloat(current.y, target.y, rate),
                               ApproachFloat(current.width, target.width, rate),
                               ApproachFloat(current.height, target.height, rate));
}
} // namespace Game
