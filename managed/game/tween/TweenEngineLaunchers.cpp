#include "Platform/Pravix/Box.h"
#include "managed/engine/Debug.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/TweenSupport.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
// Punches follow their own curve: a code with no easing curve.
constexpr int32_t kNoEaseCode = 32;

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

void StartPlain(TessalyEngine::GameObject* target, pravix::Hashtable* given, pravix::String* kind,
                pravix::String* variant)
{
    pravix::Hashtable* args = TweenEngine::NormalizeArgs(given);
    SetKind(args, kind, variant);
    TweenEngine::AttachTween(target, args);
}

void StartPunch(TessalyEngine::GameObject* target, pravix::Hashtable* given, pravix::String* variant)
{
    pravix::Hashtable* args = TweenEngine::NormalizeArgs(given);
    SetKind(args, TweenText::Punch(), variant);
    args->SetItem(TweenText::EaseCode(), pravix::BoxValue(kNoEaseCode));
    TweenEngine::AttachTween(target, args);
}

pravix::Hashtable* ShortForm(pravix::String* key, TessalyEngine::Vector3 value, float seconds)
{
    auto* table = pravix::NewObject<pravix::Hashtable>(2);
    table->Add(key, pravix::BoxValue(value));
    table->Add(TweenText::Duration(), pravix::BoxValue(seconds));
    return table;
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
    else if (type == pravix::ClassOf<TessalyEngine::Rect>())
        args->SetItem(TweenText::Method(), TweenText::RectValue());
    else if (type == pravix::ClassOf<float>())
        args->SetItem(TweenText::Method(), TweenText::FloatValue());
    else if (type == pravix::ClassOf<TessalyEngine::Color>())
        args->SetItem(TweenText::Method(), TweenText::Colour());
    else
    {
        TessalyEngine::Debug::WriteError(TweenMessage::ValueTypeUnsupported());
        return;
    }
    if (!args->Contains(TweenText::EaseCode()))
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(tweensupport::kLinearEaseCode));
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

void TweenEngine::StartMoveVariant(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Move(), TweenText::ByFactor());
}

void TweenEngine::StartMoveVariant(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartMoveVariant(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartMoveOffset(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Move(), TweenText::ByOffset());
}

void TweenEngine::StartMoveOffset(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartMoveOffset(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartScaleFactor(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Scale(), TweenText::ByFactor());
}

void TweenEngine::StartScaleFactor(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartScaleFactor(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartScaleOffset(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Scale(), TweenText::ByOffset());
}

void TweenEngine::StartScaleOffset(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartScaleOffset(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartRotateFactor(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Rotate(), TweenText::ByFactor());
}

void TweenEngine::StartRotateFactor(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartRotateFactor(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartRotateOffset(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Rotate(), TweenText::ByOffset());
}

void TweenEngine::StartRotateOffset(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartRotateOffset(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartShakePosition(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Shake(), TweenText::Position());
}

void TweenEngine::StartShakePosition(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartShakePosition(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartShakeScale(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Shake(), TweenText::Scale());
}

void TweenEngine::StartShakeScale(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartShakeScale(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartShakeRotation(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPlain(target, args, TweenText::Shake(), TweenText::Rotation());
}

void TweenEngine::StartShakeRotation(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartShakeRotation(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartPunchPosition(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPunch(target, args, TweenText::Position());
}

void TweenEngine::StartPunchPosition(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartPunchPosition(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartPunchRotation(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPunch(target, args, TweenText::Rotation());
}

void TweenEngine::StartPunchRotation(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartPunchRotation(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartAmountTween(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    StartPunch(target, args, TweenText::Scale());
}

void TweenEngine::StartAmountTween(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds)
{
    StartAmountTween(target, ShortForm(TweenText::Amount(), amount, seconds));
}

void TweenEngine::StartMove(TessalyEngine::GameObject* target, TessalyEngine::Vector3 position, float seconds)
{
    StartMove(target, ShortForm(TweenText::Position(), position, seconds));
}

void TweenEngine::StartScale(TessalyEngine::GameObject* target, TessalyEngine::Vector3 scale, float seconds)
{
    StartScale(target, ShortForm(TweenText::Scale(), scale, seconds));
}

void TweenEngine::StartRotate(TessalyEngine::GameObject* target, TessalyEngine::Vector3 eulerAngles, float seconds)
{
    StartRotate(target, ShortForm(TweenText::Rotation(), eulerAngles, seconds));
}

void TweenEngine::StartMoveFrom(TessalyEngine::GameObject* target, TessalyEngine::Vector3 position, float seconds)
{
    StartMoveFrom(target, ShortForm(TweenText::Position(), position, seconds));
}

void TweenEngine::StartScaleFrom(TessalyEngine::GameObject* target, TessalyEngine::Vector3 scale, float seconds)
{
    StartScaleFrom(target, ShortForm(TweenText::Scale(), scale, seconds));
}

void TweenEngine::StartRotateFrom(TessalyEngine::GameObject* target, TessalyEngine::Vector3 eulerAngles, float seconds)
{
    StartRotateFrom(target, ShortForm(TweenText::Rotation(), eulerAngles, seconds));
}
} // namespace Game
