#include "managed/game/filters/TvFilterBase.h"

#include "managed/engine/Graphics.h"
#include "managed/engine/Screen.h"
#include "managed/engine/SystemInfo.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector4.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterBase, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Material;

namespace
{
// The material lives for the filter alone: hidden, never saved, never unloaded with unused assets.
constexpr auto kMaterialHideFlags = static_cast<TessalyEngine::HideFlags>(61);
} // namespace

Material* TvFilterBase::GetMaterial()
{
    if (!TessalyEngine::Object::IsAlive(material))
    {
        material = pravix::NewObject<Material>(static_cast<TessalyEngine::Shader*>(shader));
        material->SetHideFlags(kMaterialHideFlags);
    }
    return material;
}

float TvFilterBase::GetTimeStep()
{
    return TessalyEngine::Time::GetDeltaTime();
}

void TvFilterBase::Start()
{
    KeepStartValues();
    shader = TessalyEngine::Shader::Find(GetShaderName());
    if (!TessalyEngine::SystemInfo::GetSupportsImageEffects())
        SetEnabled(false);
}

void TvFilterBase::OnRenderImage(TessalyEngine::RenderTexture* source, TessalyEngine::RenderTexture* destination)
{
    if (!TessalyEngine::Object::IsAlive(shader))
    {
        TessalyEngine::Graphics::Blit(source, destination);
        return;
    }
    time += GetTimeStep();
    if (time > kTimeLimit)
        time = 0.0f;
    Material* used = GetMaterial();
    used->SetFloat(TimeProperty(), time);
    PassParameters(used);
    switch (GetSizeVector())
    {
    case SizeVector::kSourceSize:
    {
        const pravix::Ref<TessalyEngine::RenderTexture> image = source;
        used->SetVector(SizeProperty(), TessalyEngine::Vector4(static_cast<float>(image->GetWidth()),
                                                               static_cast<float>(image->GetHeight()), 0, 0));
        break;
    }
    case SizeVector::kScreenSize:
        used->SetVector(SizeProperty(),
                        TessalyEngine::Vector4(static_cast<float>(TessalyEngine::Screen::GetWidth()),
                                               static_cast<float>(TessalyEngine::Screen::GetHeight()), 0, 0));
        break;
    case SizeVector::kNoSize:
        break;
    }
    TessalyEngine::Graphics::Blit(source, destination, used);
}

void TvFilterBase::OnDisable()
{
    if (TessalyEngine::Object::IsAlive(material))
        TessalyEngine::Object::DestroyImmediate(material);
}
} // namespace Game
