#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Texture;

// The process-wide map from device texture ids to the textures that uploaded them (apart from the
// device's own TextureIdMap, which maps ids to native objects). It exists while the Texture class is
// registered. Main thread.
class TextureInstanceMap
{
public:
    static void Create();
    static void Destroy();

    // Inserts the pair; an id already present keeps its texture.
    static void Register(TextureID id, Texture* texture);
    // Erases the id; true when it was present.
    static bool Unregister(TextureID id);
    // The texture of the id, or null.
    static Texture* Find(TextureID id);
};
