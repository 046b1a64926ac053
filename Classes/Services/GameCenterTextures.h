#pragma once
#include "Classes/Services/GameCenterBridge.h"

// Game Center's player images as engine textures made from code, pixels unset, each handed out as its
// managed object. Main thread only.
class GameCenterTextures : public GameCenterTextureService
{
public:
    // Null when the graphics module makes no textures or the size is refused.
    ManagedObjectPtr CreateTexture(int width, int height) override;
};
