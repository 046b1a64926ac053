#include "managed/game/world/Traveller.h"

#include <cstdio>

#include "managed/engine/Debug.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(Traveller, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void Traveller::Say(pravix::String* text)
{
    pravix::String* name = GetGameObject() != nullptr ? GetGameObject()->GetName() : pravix::Literal<"?">();
    TessalyEngine::Debug::WriteInfo(
        pravix::String::Concat(pravix::String::Concat(name, pravix::Literal<": ">()), text));
}

void Traveller::Awake()
{
    Say(pravix::Literal<"Awake">());
}

void Traveller::Start()
{
    Say(pravix::Literal<"Start">());
    StartCoroutine(pravix::Literal<"Tick">());
    if (additiveScene.Get() != nullptr && additiveScene->Length() > 0)
        TessalyEngine::SceneManagement::SceneManager::LoadScene(additiveScene.Get(),
                                                                TessalyEngine::SceneManagement::kLoadSceneModeAdditive);
    if (prefab.Get() != nullptr)
    {
        TessalyEngine::GameObject* copy = TessalyEngine::Object::Instantiate(prefab.Get());
        if (copy != nullptr)
            Say(pravix::String::Concat(pravix::Literal<"instantiated ">(), copy->GetName()));
    }
}

void Traveller::Update()
{
    GetTransform()->Translate(speed * TessalyEngine::Time::GetDeltaTime(), 0.0f, 0.0f);
}

pravix::Routine Traveller::Tick()
{
    for (int32_t second = 1;; second++)
    {
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(1.0f);
        char line[64];
        std::snprintf(line, sizeof(line), "%d s, x = %.2f", second,
                      static_cast<double>(GetTransform()->GetPosition().x));
        Say(pravix::String::FromUTF8(line));
    }
}
} // namespace Game
