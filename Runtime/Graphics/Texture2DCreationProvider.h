#pragma once
#include "Runtime/BaseClasses/Texture2DCreationService.h"

// The graphics module's answer to the modules below it that need a 2D texture made from code.
class Texture2DCreationProvider : public Texture2DCreationService
{
public:
    // Null only when the object registry has no instance id left to give.
    Texture2D* CreateTexture2DObject(AwakeMode mode, MemLabel label) override;
};
