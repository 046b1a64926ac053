#include "managed/game/services/GameModeSettings.h"

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ScreenInfo.h"

PRAVIX_DEFINE_ENUM(Game::GameMode, "Game.dll", "Game", "GameMode")
{
    c.Literal("Relaxed", Game::GameMode::Relaxed);
    c.Literal("Demanding", Game::GameMode::Demanding);
    c.Literal("Standard", Game::GameMode::Standard);
}

GAME_CLASS(GameModeSettings, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
// Opposing health, defence and power, scene goal and scene value, by mode.
constexpr float kMultipliers[3][5] = {
    {0.6f, 0.5f, 0.2f, 0.5f, 0.35f},
    {1.7f, 1.0f, 1.65f, 1.1f, 1.35f},
    {1.0f, 1.0f, 1.1f, 0.8f, 1.3f},
};
} // namespace

pravix::String* GameModeSettings::NameOf(int32_t value)
{
    pravix::String* name = pravix::Enum::GetName(static_cast<GameMode>(value));
    return name != nullptr ? name : pravix::Int32::ToString(value);
}

void GameModeSettings::ApplyMode(int32_t value)
{
    mode = value;
    GameDataStore* store = GameDataStore::Instance();
    store->SetString(ModeKey(), NameOf(value));
    if (!store->HasKey(RecordedModeKey()))
        store->SetString(RecordedModeKey(), NameOf(value));
    else
    {
        pravix::String* recorded = store->GetString(RecordedModeKey());
        if (value == static_cast<int32_t>(GameMode::Standard) &&
            recorded->Equals(NameOf(static_cast<int32_t>(GameMode::Demanding))))
            store->SetString(RecordedModeKey(), NameOf(value));
        else if (value == static_cast<int32_t>(GameMode::Relaxed) && !recorded->Equals(NameOf(value)))
            store->SetString(RecordedModeKey(), NameOf(value));
    }
    TessalyEngine::Debug::WriteInfo(
        pravix::String::Concat(pravix::Literal<"Game mode: ">(), store->GetString(ModeKey())));
    TessalyEngine::Debug::WriteInfo(
        pravix::String::Concat(pravix::Literal<"Recorded game mode: ">(), store->GetString(RecordedModeKey())));
    if (value < 0 || value > 2)
        return;
    pravix::String* keys[] = {OpposingHealthKey(), OpposingDefenceKey(), OpposingPowerKey(), SceneGoalKey(),
                              SceneValueKey()};
    for (int32_t i = 0; i < 5; i++)
        store->SetFloat(keys[i], kMultipliers[value][i]);
}

void GameModeSettings::Start()
{
    screenDiagonal = ScreenInfo::GetDiagonalInches();
    TessalyEngine::Object::DontDestroyOnLoad(GetGameObject());
}

void GameModeSettings::OnGUI()
{
    pravix::String* value = pravix::Single::ToString(screenDiagonal, nullptr);
    TessalyEngine::GUI::Label(TessalyEngine::Rect(10, 10, 200, 200),
                              pravix::String::Concat(pravix::Literal<"Screen diagonal: ">(),
                                                     pravix::String::Concat(value, pravix::Literal<" in">())));
}
} // namespace Game
