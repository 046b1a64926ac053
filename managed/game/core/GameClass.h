#pragma once
#include "Platform/Pravix/ClassBuilder.h"

// At global scope in a game class's source file, followed by its registration table: the class joins the
// game's image "Game.dll" in namespace Game under its own name. Declare the class in namespace Game with
// PRAVIX_OBJECT(Type, Base), its fields with PRAVIX_FIELD, and name it here without the namespace:
//   PRAVIX_FIELD(speed, pravix::kFieldPublic, float) = 1.0f;    // in the class
//   GAME_CLASS(Traveller, TessalyEngine::PravixBehaviour) {}     // in its source file
#define GAME_CLASS(Type, Base) PRAVIX_DEFINE_CLASS(Game::Type, Base, "Game.dll", "Game", #Type)
