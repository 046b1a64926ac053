#include "managed/game/tween/TweenSupport.h"

#include "managed/engine/GUITexture.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"

namespace Game::tweensupport
{
bool ReadColourHolder(TessalyEngine::GameObject* target, TessalyEngine::Color& colour)
{
    if (auto* texture = LiveComponent<TessalyEngine::GUITexture>(target))
        colour = texture->GetColor();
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
    else if (auto* renderer = LiveComponent<TessalyEngine::Renderer>(target))
        renderer->GetMaterial()->SetMainColor(colour);
    else if (auto* light = LiveComponent<TessalyEngine::Light>(target))
        light->SetColor(colour);
}
} // namespace Game::tweensupport
