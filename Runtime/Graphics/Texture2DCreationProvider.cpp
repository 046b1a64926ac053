#include "Runtime/Graphics/Texture2DCreationProvider.h"

#include "Runtime/Graphics/Texture2D.h"

Texture2D* Texture2DCreationProvider::CreateTexture2DObject(AwakeMode mode, MemLabel label)
{
    // Produce allocates, constructs and registers the new instance.
    auto* texture =
        static_cast<Texture2D*>(Object::Produce(Texture2D::GetStaticTypeRecord(), 0, label, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->ResetToDefaults();
    texture->AwakeAfterLoad(mode);
    return texture;
}
