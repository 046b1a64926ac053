#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Empty behaviours that screens and scenes put on objects to find them by type; each does nothing itself.
// Nothing tells them apart but their type, so their names keep their letters.
#define GAME_SCENE_MARKER(Name)                                                                                        \
    class Name : public TessalyEngine::PravixBehaviour                                                                 \
    {                                                                                                                  \
        PRAVIX_OBJECT(Name, TessalyEngine::PravixBehaviour)                                                            \
                                                                                                                       \
    public:                                                                                                            \
        Name() = default;                                                                                              \
    };

GAME_SCENE_MARKER(MarkerComponentA)
GAME_SCENE_MARKER(MarkerComponentB)
GAME_SCENE_MARKER(MarkerComponentC)
GAME_SCENE_MARKER(MarkerComponentD)
GAME_SCENE_MARKER(MarkerComponentE)
GAME_SCENE_MARKER(MarkerComponentF)
GAME_SCENE_MARKER(MarkerComponentG)
GAME_SCENE_MARKER(MarkerComponentH)
GAME_SCENE_MARKER(MarkerComponentI)

#undef GAME_SCENE_MARKER

// A behaviour whose start and frame messages do nothing: scenes carry it where a script with those messages
// is expected.
class IdleHandlers : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(IdleHandlers, TessalyEngine::PravixBehaviour)
public:
    IdleHandlers() = default;

    PRAVIX_MESSAGE(void, Start) {}
    PRAVIX_MESSAGE(void, Update) {}
};
} // namespace Game
