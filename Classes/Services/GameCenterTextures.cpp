#include "Classes/Services/GameCenterTextures.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

ManagedObjectPtr GameCenterTextures::CreateTexture(int width, int height)
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->ResetToDefaults();
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (!texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, nullptr))
    {
        Object::DestroyAndFree(texture);
        return nullptr;
    }
    return GetOrCreateManagedWrapper(texture);
}
