#include "managed/game/tween/TweenSupport.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/GUIText.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/game/tween/TweenText.h"

namespace Game::tweensupport
{
namespace
{
// The float under the key, when the table holds the key.
void ReadHeld(pravix::Hashtable* args, pravix::String* key, float& value)
{
    if (args->Contains(key))
        value = pravix::Unbox<float>(args->GetItem(key));
}
} // namespace

TessalyEngine::Vector3 AxisKeysOver(pravix::Hashtable* args, TessalyEngine::Vector3 over)
{
    ReadHeld(args, TweenText::AxisX(), over.x);
    ReadHeld(args, TweenText::AxisY(), over.y);
    ReadHeld(args, TweenText::AxisZ(), over.z);
    return over;
}

TessalyEngine::Color ColourKeysOver(pravix::Hashtable* args, TessalyEngine::Color over)
{
    if (args->Contains(TweenText::Colour()))
        return pravix::Unbox<TessalyEngine::Color>(args->GetItem(TweenText::Colour()));
    ReadHeld(args, TweenText::ColourR(), over.r);
    ReadHeld(args, TweenText::ColourG(), over.g);
    ReadHeld(args, TweenText::ColourB(), over.b);
    ReadHeld(args, TweenText::ColourA(), over.a);
    return over;
}

TessalyEngine::AudioSource* AudioSourceFor(pravix::Hashtable* args, TessalyEngine::GameObject* target)
{
    if (pravix::Object* given = args->GetItem(TweenText::AudioSource()))
        return pravix::Cast<TessalyEngine::AudioSource>(given);
    return LiveComponent<TessalyEngine::AudioSource>(target);
}

bool ReadColourHolder(TessalyEngine::GameObject* target, TessalyEngine::Color& colour)
{
    if (auto* texture = LiveComponent<TessalyEngine::GUITexture>(target))
        colour = texture->GetColor();
    else if (auto* text = LiveComponent<TessalyEngine::GUIText>(target))
        colour = pravix::Ref<TessalyEngine::Material>(text->GetMaterial())->GetMainColor();
    else if (auto* renderer = LiveComponent<TessalyEngine::Renderer>(target))
        colour = renderer->GetMaterial()->GetMainColor();
    else if (auto* light = LiveComponent<TessalyEngine::Light>(target))
        colour = light->GetColor();
    else
    {
        colour = TessalyEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        return false;
    }
    return true;
}

void WriteColourHolder(TessalyEngine::GameObject* target, TessalyEngine::Color colour)
{
    if (auto* texture = LiveComponent<TessalyEngine::GUITexture>(target))
        texture->SetColor(colour);
    else if (auto* text = LiveComponent<TessalyEngine::GUIText>(target))
        pravix::Ref<TessalyEngine::Material>(text->GetMaterial())->SetMainColor(colour);
    else if (auto* renderer = LiveComponent<TessalyEngine::Renderer>(target))
        renderer->GetMaterial()->SetMainColor(colour);
    else if (auto* light = LiveComponent<TessalyEngine::Light>(target))
        light->SetColor(colour);
}
} // namespace Game::tweensupport
