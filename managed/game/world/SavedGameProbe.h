#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.SavedGameProbe: gives a game scene played alone the game it would be reached from; a scene reached
// from the game keeps the game in play and the probe does nothing. With no save
// file in the persistent data folder it starts a new game there, with funds coins and an item for each
// display name materials lists; with one, it continues the last the folder lists and logs what the profile
// read back: "<game object's name>: <n> coins" and "<game object's name>: holds <display name>" for each
// item, in the inventory's order, then the last battle's result the store holds: "<game object's name>:
// result won|lost <tag> <score> of <score max>, pending|shown", a score the store lacks given as none. As
// the player leaves it writes the game to its file.
class SavedGameProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SavedGameProbe, TessalyEngine::PravixBehaviour)
public:
    SavedGameProbe() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnApplicationQuit);

    PRAVIX_FIELD(funds, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(materials, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);

private:
    void Say(pravix::String* message);
};
} // namespace Game
