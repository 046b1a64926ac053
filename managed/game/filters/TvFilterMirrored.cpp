#include "managed/game/filters/TvFilterMirrored.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterMirrored, Game::TvFilterBase) {}

namespace Game
{
void TvFilterMirrored::Update()
{
    if (TessalyEngine::Application::GetIsPlaying())
        value = StartValue();
}

void TvFilterMirrored::PassParameters(TessalyEngine::Material* used)
{
    used->SetFloat(ParameterE(), value);
}
} // namespace Game
