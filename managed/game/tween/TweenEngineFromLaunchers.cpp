#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenSupport.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

// Where a from-tween starts: the property of a transform under the key (exactly a transform), a vector
// there, the present state for anything else, or without the key the present state with the axis keys
// put in.
template <class FromTransform>
Vector3 StartState(pravix::Hashtable* args, pravix::String* key, Vector3 present, FromTransform fromTransform)
{
    if (args->Contains(key))
    {
        pravix::Object* value = args->GetItem(key);
        if (value != nullptr && value->GetClass() == Transform::StaticClass())
            return fromTransform(static_cast<Transform*>(value));
        if (value != nullptr && value->GetClass() == pravix::ClassOf<Vector3>())
            return pravix::Unbox<Vector3>(value);
        return present;
    }
    return tweensupport::AxisKeysOver(args, present);
}

void AttachTo(TessalyEngine::GameObject* target, pravix::Hashtable* args, pravix::String* kind)
{
    args->SetItem(TweenText::Type(), kind);
    args->SetItem(TweenText::Method(), TweenText::To());
    TweenEngine::AttachTween(target, args);
}
} // namespace

void TweenEngine::StartMoveFrom(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    const bool local = tweensupport::BoolOr(args, TweenText::IsLocal(), TweenDefaults::useLocal);
    Transform* transform = target->GetTransform();
    const Vector3 present = local ? transform->GetLocalPosition() : transform->GetPosition();
    if (args->Contains(TweenText::Path()))
    {
        pravix::Array<Vector3>* path = TweenEngine::ReadPathPoints(args->GetItem(TweenText::Path()));
        const int32_t count = path->Length();
        if (count == 0 || Vector3::NotEqual(path->Data()[count - 1], present))
        {
            auto* ending = pravix::Array<Vector3>::New(count + 1);
            for (int32_t i = 0; i < count; i++)
                ending->Data()[i] = path->Data()[i];
            ending->Data()[count] = present;
            path = ending;
        }
        if (local)
            transform->SetLocalPosition(path->Data()[0]);
        else
            transform->SetPosition(path->Data()[0]);
        args->SetItem(TweenText::Path(), path);
        AttachTo(target, args, TweenText::Move());
        return;
    }
    const Vector3 start =
        StartState(args, TweenText::Position(), present, [](Transform* t) { return t->GetPosition(); });
    if (local)
        transform->SetLocalPosition(start);
    else
        transform->SetPosition(start);
    args->SetItem(TweenText::Position(), pravix::BoxValue(present));
    AttachTo(target, args, TweenText::Move());
}

void TweenEngine::StartScaleFrom(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    Transform* transform = target->GetTransform();
    const Vector3 present = transform->GetLocalScale();
    transform->SetLocalScale(
        StartState(args, TweenText::Scale(), present, [](Transform* t) { return t->GetLocalScale(); }));
    args->SetItem(TweenText::Scale(), pravix::BoxValue(present));
    AttachTo(target, args, TweenText::Scale());
}

void TweenEngine::StartRotateFrom(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    const bool local = tweensupport::BoolOr(args, TweenText::IsLocal(), TweenDefaults::useLocal);
    Transform* transform = target->GetTransform();
    const Vector3 present = local ? transform->GetLocalEulerAngles() : transform->GetEulerAngles();
    const Vector3 start =
        StartState(args, TweenText::Rotation(), present, [](Transform* t) { return t->GetEulerAngles(); });
    if (local)
        transform->SetLocalEulerAngles(start);
    else
        transform->SetEulerAngles(start);
    args->SetItem(TweenText::Rotation(), pravix::BoxValue(present));
    AttachTo(target, args, TweenText::Rotate());
}
} // namespace Game
