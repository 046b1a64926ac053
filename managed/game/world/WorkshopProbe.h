#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.WorkshopProbe: gives a workshop scene played alone the game it would be reached from. With no save
// file in the persistent data folder it starts a new game there, with funds coins and one item of every
// display name in materials; with one, it continues the newest and logs what the profile read back:
// "<game object's name>: <n> coins" and "<game object's name>: holds <display name>" for each item, in the
// inventory's order. As the player leaves it writes the game to its file.
class WorkshopProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WorkshopProbe, TessalyEngine::PravixBehaviour)
public:
    WorkshopProbe() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnApplicationQuit);

    int32_t funds = 0;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> materials;

private:
    void Say(pravix::String* message);
};
} // namespace Game
