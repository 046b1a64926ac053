#include "Platform/Pravix/Box.h"
#include "managed/engine/Debug.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
constexpr int32_t kLinearEaseCode = 21;

void SetKind(pravix::Hashtable* args, pravix::String* kind, pravix::String* variant)
{
    args->SetItem(TweenText::Type(), kind);
    args->SetItem(TweenText::Method(), variant);
}

// A transform exactly (not a derived class) under the key stands for its pose at launch.
void TakePoseAtLaunch(pravix::Hashtable* args, pravix::String* key)
{
    pravix::Object* value = args->GetItem(key);
    if (value == nullptr || value->GetClass() != TessalyEngine::Transform::StaticClass())
        return;
    auto* transform = static_cast<TessalyEngine::Transform*>(value);
    args->SetItem(TweenText::Position(), pravix::BoxValue(transform->GetPosition()));
    args->SetItem(TweenText::Rotation(), pravix::BoxValue(transform->GetEulerAngles()));
    args->SetItem(TweenText::Scale(), pravix::BoxValue(transform->GetLocalScale()));
}

void StartTransformTween(TessalyEngine::GameObject* target, pravix::Hashtable* given, pravix::String* key,
                         pravix::String* kind)
{
    pravix::Hashtable* args = TweenEngine::NormalizeArgs(given);
    TakePoseAtLaunch(args, key);
    SetKind(args, kind, TweenText::To());
    TweenEngine::AttachTween(target, args);
}
} // namespace

void TweenEngine::TweenValue(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    if (!args->Contains(TweenText::OnUpdate()) || !args->Contains(TweenText::From()) ||
        !args->Contains(TweenText::To()))
    {
        TessalyEngine::Debug::WriteError(TweenMessage::ValueArgsMissing());
        return;
    }
    args->SetItem(TweenText::Type(), TweenText::Value());
    pravix::Class* type = args->GetItem(TweenText::From())->GetClass();
    if (type == pravix::ClassOf<TessalyEngine::Vector2>())
        args->SetItem(TweenText::Method(), TweenText::Vector2Value());
    else if (type == pravix::ClassOf<TessalyEngine::Vector3>())
        args->SetItem(TweenText::Method(), TweenText::Vector3Value());
    else if (type == pravix::ClassOf<float>())
        args->SetItem(TweenText::Method(), TweenText::FloatValue());
    else
    {
        TessalyEngine::Debug::WriteError(TweenMessage::ValueTypeUnsupported());
        return;
    }
    if (!args->Contains(TweenText::EaseCode()))
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(kLinearEaseCode));
    AttachTween(target, args);
}

void TweenEngine::StartMove(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartTransformTween(target, args, TweenText::Position(), TweenText::Move());
}

void TweenEngine::StartScale(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartTransformTween(target, args, TweenText::Scale(), TweenText::Scale());
}

void TweenEngine::StartRotate(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartTransformTween(target, args, TweenText::Rotation(), TweenText::Rotate());
}
} // namespace Game
