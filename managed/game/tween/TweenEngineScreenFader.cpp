#include "Platform/Pravix/Box.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

bool FaderAlive()
{
    return TessalyEngine::Object::IsAlive(TweenEngine::GetScreenFader());
}

// The colour tween on the screen fader; without a fader, an error logged.
void FadeScreen(void (*start)(GameObject* target, pravix::Hashtable* args), pravix::Hashtable* args)
{
    if (!FaderAlive())
    {
        TessalyEngine::Debug::WriteError(TweenMessage::NoScreenFader());
        return;
    }
    start(TweenEngine::GetScreenFader(), args);
}

pravix::Hashtable* AmountForm(float alpha, float seconds)
{
    auto* table = pravix::NewObject<pravix::Hashtable>(2);
    table->Add(TweenText::Amount(), pravix::BoxValue(alpha));
    table->Add(TweenText::Duration(), pravix::BoxValue(seconds));
    return table;
}
} // namespace

void TweenEngine::FadeScreenTo(pravix::Hashtable* args)
{
    FadeScreen(&StartColour, args);
}

void TweenEngine::FadeScreenTo(float alpha, float seconds)
{
    FadeScreenTo(AmountForm(alpha, seconds));
}

void TweenEngine::FadeScreenFrom(pravix::Hashtable* args)
{
    FadeScreen(&StartColourFrom, args);
}

void TweenEngine::FadeScreenFrom(float alpha, float seconds)
{
    FadeScreenFrom(AmountForm(alpha, seconds));
}

GameObject* TweenEngine::CreateScreenFader(TessalyEngine::Texture* texture, int32_t depth)
{
    if (FaderAlive())
        return nullptr;
    s_ScreenFader = pravix::NewObject<GameObject>(TweenText::FaderName());
    s_ScreenFader->GetTransform()->SetPosition(TessalyEngine::Vector3(0.5f, 0.5f, static_cast<float>(depth)));
    auto* overlay = s_ScreenFader->AddComponent<TessalyEngine::GUITexture>();
    overlay->SetTexture(texture);
    overlay->SetColor(TessalyEngine::Color(0.5f, 0.5f, 0.5f, 0.0f));
    return s_ScreenFader.Get();
}

GameObject* TweenEngine::CreateScreenFader()
{
    if (FaderAlive())
        return nullptr;
    return CreateScreenFader(MakeSolidTexture(TessalyEngine::Color(0.0f, 0.0f, 0.0f, 1.0f)));
}

void TweenEngine::SetScreenFaderDepth(int32_t depth)
{
    if (!FaderAlive())
        return;
    TessalyEngine::Transform* transform = s_ScreenFader->GetTransform();
    const TessalyEngine::Vector3 at = transform->GetPosition();
    transform->SetPosition(TessalyEngine::Vector3(at.x, at.y, static_cast<float>(depth)));
}

void TweenEngine::SwapScreenFaderTexture(TessalyEngine::Texture* texture)
{
    if (FaderAlive())
        s_ScreenFader->GetComponent<TessalyEngine::GUITexture>()->SetTexture(texture);
}

void TweenEngine::DestroyScreenFader()
{
    if (FaderAlive())
        TessalyEngine::Object::Destroy(s_ScreenFader.Get());
}

TessalyEngine::Texture2D* TweenEngine::MakeSolidTexture(TessalyEngine::Color colour)
{
    const int32_t width = TessalyEngine::Screen::GetWidth();
    const int32_t height = TessalyEngine::Screen::GetHeight();
    auto* texture =
        pravix::NewObject<TessalyEngine::Texture2D>(width, height, TessalyEngine::kTextureFormatARGB32, false);
    auto* pixels = pravix::Array<TessalyEngine::Color>::New(static_cast<int64_t>(width) * height);
    for (int64_t i = 0; i < static_cast<int64_t>(width) * height; i++)
        pixels->Data()[i] = colour;
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}
} // namespace Game
