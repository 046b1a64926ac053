#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Quaternion.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

Vector3 UpOf(pravix::Hashtable* args)
{
    pravix::Object* up = args->GetItem(TweenText::Up());
    return up != nullptr ? pravix::Unbox<Vector3>(up) : TweenDefaults::upAxis;
}

// Turns the transform to face a transform or a world point; anything else leaves it as it is.
void Face(Transform* transform, pravix::Object* lookTarget, Vector3 up)
{
    if (lookTarget == nullptr)
        return;
    if (lookTarget->GetClass() == Transform::StaticClass())
        transform->LookAt(static_cast<Transform*>(lookTarget), up);
    else if (lookTarget->GetClass() == pravix::ClassOf<Vector3>())
        transform->LookAt(pravix::Unbox<Vector3>(lookTarget), up);
}

// Keeps only the Euler angle the axis text names, the others from the rest; any other text keeps all.
Vector3 OnAxis(pravix::Hashtable* args, Vector3 turned, Vector3 rest)
{
    auto* axis = pravix::As<pravix::String>(args->GetItem(TweenText::Axis()));
    if (axis == nullptr)
        return turned;
    if (axis->View() == TweenText::AxisX()->View())
        return Vector3(turned.x, rest.y, rest.z);
    if (axis->View() == TweenText::AxisY()->View())
        return Vector3(rest.x, turned.y, rest.z);
    if (axis->View() == TweenText::AxisZ()->View())
        return Vector3(rest.x, rest.y, turned.z);
    return turned;
}
} // namespace

void TweenEngine::CaptureLookTo()
{
    vec3Work = pravix::Array<Vector3>::New(3);
    Vector3* slots = vec3Work->Data();
    slots[0] = cachedTransform->GetEulerAngles();
    if (!args->Contains(TweenText::LookTarget()))
    {
        TessalyEngine::Debug::WriteError(TweenMessage::LookNoTarget());
        Remove();
    }
    Face(cachedTransform, args->GetItem(TweenText::LookTarget()), UpOf(args));
    const Vector3 turned = OnAxis(args, cachedTransform->GetEulerAngles(), slots[0]);
    cachedTransform->SetEulerAngles(slots[0]);
    slots[1] = Vector3(LerpAngle(slots[0].x, turned.x, 1.0f), LerpAngle(slots[0].y, turned.y, 1.0f),
                       LerpAngle(slots[0].z, turned.z, 1.0f));
    ApplySpeed(Vector3::DistanceBetween(slots[0], slots[1]));
}

void TweenEngine::ApplyLookTo()
{
    Vector3* slots = vec3Work->Data();
    slots[2] = EaseSlots(slots[0], slots[1]);
    const TessalyEngine::Quaternion rotation = TessalyEngine::Quaternion::FromEuler(slots[2]);
    if (useLocal)
        cachedTransform->SetLocalRotation(rotation);
    else
        cachedTransform->SetRotation(rotation);
}

void TweenEngine::StartLook(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    pravix::Object* lookTarget = args->GetItem(TweenText::LookTarget());
    if (lookTarget != nullptr && lookTarget->GetClass() == Transform::StaticClass())
    {
        auto* transform = static_cast<Transform*>(lookTarget);
        args->SetItem(TweenText::Position(), pravix::BoxValue(transform->GetPosition()));
        args->SetItem(TweenText::Rotation(), pravix::BoxValue(transform->GetEulerAngles()));
    }
    args->SetItem(TweenText::Type(), TweenText::Look());
    args->SetItem(TweenText::Method(), TweenText::To());
    AttachTween(target, args);
}

void TweenEngine::StartLookFrom(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    Transform* transform = target->GetTransform();
    const Vector3 present = transform->GetEulerAngles();
    pravix::Object* lookTarget = args->GetItem(TweenText::LookTarget());
    if (lookTarget == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    Face(transform, lookTarget, UpOf(args));
    if (args->Contains(TweenText::Axis()))
        transform->SetEulerAngles(OnAxis(args, transform->GetEulerAngles(), present));
    args->SetItem(TweenText::Rotation(), pravix::BoxValue(present));
    args->SetItem(TweenText::Type(), TweenText::Rotate());
    args->SetItem(TweenText::Method(), TweenText::To());
    AttachTween(target, args);
}

void TweenEngine::StartLook(TessalyEngine::GameObject* target, Vector3 point, float seconds)
{
    auto* table = pravix::NewObject<pravix::Hashtable>(2);
    table->Add(TweenText::LookTarget(), pravix::BoxValue(point));
    table->Add(TweenText::Duration(), pravix::BoxValue(seconds));
    StartLook(target, table);
}

void TweenEngine::StartLookFrom(TessalyEngine::GameObject* target, Vector3 point, float seconds)
{
    auto* table = pravix::NewObject<pravix::Hashtable>(2);
    table->Add(TweenText::LookTarget(), pravix::BoxValue(point));
    table->Add(TweenText::Duration(), pravix::BoxValue(seconds));
    StartLookFrom(target, table);
}
} // namespace Game
