#include "Platform/Pravix/Box.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenSupport.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::GameObject;

// Colours fade in a straight line unless told otherwise.

pravix::Hashtable* ShallowCopy(pravix::Hashtable* table)
{
    auto* copy = pravix::NewObject<pravix::Hashtable>(table->GetCount());
    table->ForEach([&](const pravix::Ref<pravix::Object>& key, const pravix::Ref<pravix::Object>& value)
                   { copy->Add(key.Get(), value.Get()); });
    return copy;
}

// Each direct child in child order runs the same launcher on a copy marked as a child's, which sends
// no callbacks; the copy's launch repeats this for the grandchildren.
void StartOnChildren(GameObject* target, pravix::Hashtable* args, void (*launcher)(GameObject*, pravix::Hashtable*))
{
    pravix::Object* apply = args->GetItem(TweenText::ApplyToChildren());
    if (apply != nullptr && !pravix::Unbox<bool>(apply))
        return;
    TessalyEngine::Transform* transform = target->GetTransform();
    for (int32_t i = 0; i < transform->GetChildCount(); i++)
    {
        pravix::Hashtable* copy = ShallowCopy(args);
        copy->SetItem(TweenText::IsChild(), pravix::BoxValue(true));
        launcher(transform->GetChild(i)->GetGameObject(), copy);
    }
}

void AttachColour(GameObject* target, pravix::Hashtable* args)
{
    args->SetItem(TweenText::Type(), TweenText::Colour());
    args->SetItem(TweenText::Method(), TweenText::To());
    TweenEngine::AttachTween(target, args);
}

pravix::Hashtable* ColourShortForm(pravix::String* key, pravix::Object* value, float seconds)
{
    auto* table = pravix::NewObject<pravix::Hashtable>(2);
    table->Add(key, value);
    table->Add(TweenText::Duration(), pravix::BoxValue(seconds));
    return table;
}
} // namespace

void TweenEngine::StartColour(GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    StartOnChildren(target, args, &TweenEngine::StartColour);
    if (!args->Contains(TweenText::EaseCode()))
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(tweensupport::kLinearEaseCode));
    AttachColour(target, args);
}

void TweenEngine::StartColourFrom(GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    StartOnChildren(target, args, &TweenEngine::StartColourFrom);
    if (!args->Contains(TweenText::EaseCode()))
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(tweensupport::kLinearEaseCode));
    Color present;
    const bool held = tweensupport::ReadColourHolder(target, present);
    Color from = tweensupport::ColourKeysOver(args, present);
    if (args->Contains(TweenText::Amount()))
    {
        from.a = pravix::Unbox<float>(args->GetItem(TweenText::Amount()));
        args->Remove(TweenText::Amount());
    }
    else if (args->Contains(TweenText::Alpha()))
    {
        from.a = pravix::Unbox<float>(args->GetItem(TweenText::Alpha()));
        args->Remove(TweenText::Alpha());
    }
    if (held)
        tweensupport::WriteColourHolder(target, from);
    args->SetItem(TweenText::Colour(), pravix::BoxValue(present));
    AttachColour(target, args);
}

void TweenEngine::StartColour(GameObject* target, Color colour, float seconds)
{
    StartColour(target, ColourShortForm(TweenText::Colour(), pravix::BoxValue(colour), seconds));
}

void TweenEngine::StartColourFrom(GameObject* target, Color colour, float seconds)
{
    StartColourFrom(target, ColourShortForm(TweenText::Colour(), pravix::BoxValue(colour), seconds));
}

void TweenEngine::FadeTo(GameObject* target, pravix::Hashtable* args)
{
    StartColour(target, args);
}

void TweenEngine::FadeTo(GameObject* target, float alpha, float seconds)
{
    FadeTo(target, ColourShortForm(TweenText::Alpha(), pravix::BoxValue(alpha), seconds));
}

void TweenEngine::FadeFrom(GameObject* target, pravix::Hashtable* args)
{
    StartColourFrom(target, args);
}

void TweenEngine::FadeFrom(GameObject* target, float alpha, float seconds)
{
    FadeFrom(target, ColourShortForm(TweenText::Alpha(), pravix::BoxValue(alpha), seconds));
}
} // namespace Game
