#pragma once
#include "Classes/Services/GameCenterBridge.h"

// Game Center's player images as engine textures: each a 2D texture of RGBA pixels with its managed object.
// Main thread, where the bridge asks for them.
class GameCenterTextures : public GameCenterTextureService
{
public:
    ManagedObjectPtr CreateTexture(int width, int height) override;
};
