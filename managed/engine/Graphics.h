#pragma once
#include <cstdint>

namespace TessalyEngine
{
class Material;
class RenderTexture;
class Texture;

// TessalyEngine.Graphics: drawing outside the render loops.
class Graphics
{
public:
    Graphics() = delete;

    // The most instances one instanced mesh draw takes, asked of native code once.
    static int32_t GetMaxDrawMeshInstanceCount();

    // The source drawn into the destination (null: the screen) with the built-in copy material.
    static void Blit(Texture* source, RenderTexture* destination);
    // Through the material's passes: -1 draws every pass, any other value that one pass.
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass = -1);
};
} // namespace TessalyEngine
