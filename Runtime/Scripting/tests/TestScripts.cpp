#include "Runtime/Scripting/tests/TestScripts.h"

PRAVIX_DEFINE_CLASS(Game::Mover, fakeapi::PravixBehaviour, "Game.dll", "Game", "Mover")
{
    c.Method("Awake", &Game::Mover::Awake);
    c.Method("Update", &Game::Mover::Update);
    c.Method("Start", &Game::Mover::Start);
    c.Method("OnCollisionEnter", &Game::Mover::OnCollisionEnter);
}
PRAVIX_DEFINE_CLASS(Game::FastMover, Game::Mover, "Game.dll", "Game", "FastMover")
{
    c.Method("Update", &Game::FastMover::Update);
}
PRAVIX_DEFINE_CLASS(Game::UpdateWithParameter, fakeapi::PravixBehaviour, "Game.dll", "Game", "UpdateWithParameter")
{
    c.Method("Update", &Game::UpdateWithParameter::Update);
}
PRAVIX_DEFINE_CLASS(Game::UpdateCoroutine, fakeapi::PravixBehaviour, "Game.dll", "Game", "UpdateCoroutine")
{
    c.Method("Update", &Game::UpdateCoroutine::Update);
}
PRAVIX_DEFINE_CLASS(Game::CollisionWithTwo, fakeapi::PravixBehaviour, "Game.dll", "Game", "CollisionWithTwo")
{
    c.Method("OnCollisionEnter", &Game::CollisionWithTwo::OnCollisionEnter);
}
PRAVIX_DEFINE_CLASS(Game::CollisionTyped, fakeapi::PravixBehaviour, "Game.dll", "Game", "CollisionTyped")
{
    c.Method("OnCollisionEnter", &Game::CollisionTyped::OnCollisionEnter);
    c.Method("OnJointBreak", &Game::CollisionTyped::OnJointBreak);
}
PRAVIX_DEFINE_CLASS(Game::CollisionWrongType, fakeapi::PravixBehaviour, "Game.dll", "Game", "CollisionWrongType")
{
    c.Method("OnCollisionEnter", &Game::CollisionWrongType::OnCollisionEnter);
}
PRAVIX_DEFINE_CLASS(Game::BecameVisibleWithParameter, fakeapi::PravixBehaviour, "Game.dll", "Game",
                    "BecameVisibleWithParameter")
{
    c.Method("OnBecameVisible", &Game::BecameVisibleWithParameter::OnBecameVisible);
}
PRAVIX_DEFINE_CLASS(Game::ImageEffectOneTexture, fakeapi::PravixBehaviour, "Game.dll", "Game", "ImageEffectOneTexture")
{
    c.Method("OnRenderImage", &Game::ImageEffectOneTexture::OnRenderImage);
}
PRAVIX_DEFINE_CLASS(Game::ImageEffectWrongType, fakeapi::PravixBehaviour, "Game.dll", "Game", "ImageEffectWrongType")
{
    c.Method("OnRenderImage", &Game::ImageEffectWrongType::OnRenderImage);
}
PRAVIX_DEFINE_CLASS(Game::ImageEffect, fakeapi::PravixBehaviour, "Game.dll", "Game", "ImageEffect")
{
    c.Method("OnRenderImage", &Game::ImageEffect::OnRenderImage);
}
PRAVIX_DEFINE_CLASS(Game::RenderObjectListener, fakeapi::PravixBehaviour, "Game.dll", "Game", "RenderObjectListener")
{
    c.Method("OnRenderObject", &Game::RenderObjectListener::OnRenderObject);
}
PRAVIX_DEFINE_CLASS(Game::GUIListener, fakeapi::PravixBehaviour, "Game.dll", "Game", "GUIListener")
{
    c.Method("OnGUI", &Game::GUIListener::OnGUI);
}
PRAVIX_DEFINE_CLASS(Game::LevelListener, fakeapi::PravixBehaviour, "Game.dll", "Game", "LevelListener")
{
    c.Method("OnLevelWasLoaded", &Game::LevelListener::OnLevelWasLoaded);
}
PRAVIX_DEFINE_CLASS(Game::HashTwin, fakeapi::PravixBehaviour, "Game.dll", "Game", "HashTwin")
{
    c.Method("OnSignalhihaba", &Game::HashTwin::OnSignalhihaba);
}
PRAVIX_DEFINE_CLASS(Game::Networked, fakeapi::PravixBehaviour, "Game.dll", "Game", "Networked")
{
    c.Method("Ping", &Game::Networked::Ping).Attribute<fakeapi::RPC>();
    c.Method("Pong", &Game::Networked::Pong);
    c.Method("Broadcast", &Game::Networked::Broadcast).Attribute<fakeapi::RPC>();
}
PRAVIX_DEFINE_CLASS(Game::AbstractScript, fakeapi::PravixBehaviour, "Game.dll", "Game", "AbstractScript") {}
PRAVIX_DEFINE_CLASS(Game::NotAScript, pravix::Object, "Game.dll", "Game", "NotAScript") {}
PRAVIX_DEFINE_CLASS(Game::Settings, fakeapi::ScriptableObject, "Game.dll", "Game", "Settings") {}
PRAVIX_DEFINE_CLASS(Tools::Settings, fakeapi::ScriptableObject, "Game.dll", "Tools", "Settings") {}

int Game::Mover::s_Constructed = 0;
int Game::RenderObjectListener::s_Calls = 0;
int Game::ImageEffect::s_Calls = 0;
int Game::GUIListener::s_Calls = 0;
