#pragma once
#include <cstdint>

#include "managed/engine/Texture.h"

namespace TessalyEngine
{
// TessalyEngine.RenderTexture: a texture the engine draws into. Its sizes are its own stored values,
// which hold before its surfaces exist.
class RenderTexture : public Texture
{
    PRAVIX_OBJECT(RenderTexture, Texture)
public:
    RenderTexture() = default;

    int32_t GetWidth() override;
    int32_t GetHeight() override;
};
} // namespace TessalyEngine
