#include "Classes/Services/GameCenterTextures.h"

#include "Runtime/BaseClasses/Texture2DCreationService.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

ManagedObjectPtr GameCenterTextures::CreateTexture(int width, int height)
{
    Texture2D* texture = CreateTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    if (!texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, nullptr))
    {
        // Its device ids go with it.
        texture->CleanupBeforeDestroy();
        Object::DestroyAndFree(texture);
        return nullptr;
    }
    return GetOrCreateManagedWrapper(texture);
}
