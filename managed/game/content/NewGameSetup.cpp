#include "managed/game/content/NewGameSetup.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MemberTemplate, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
    c.Field("prefab", &Game::MemberTemplate::prefab);
    c.Field("abilities", &Game::MemberTemplate::abilities);
    c.Field("items", &Game::MemberTemplate::items);
}

GAME_CLASS(StartingItems, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
    c.Field("items", &Game::StartingItems::items);
}

GAME_CLASS(NewGameSetup, TessalyEngine::PravixBehaviour)
{
    c.Field("Mode", &Game::NewGameSetup::Mode);
    c.Field("MemberTemplates", &Game::NewGameSetup::MemberTemplates);
    c.Field("StartingInventory", &Game::NewGameSetup::StartingInventory);
}

namespace Game
{
void NewGameSetup::Awake()
{
    instance = this;
    TessalyEngine::Object::DontDestroyOnLoad(GetGameObject());
}
} // namespace Game
