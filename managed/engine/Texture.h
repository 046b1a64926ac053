#pragma once
#include <cstdint>

#include "managed/engine/Object.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.FilterMode.
enum FilterMode : int32_t
{
    kFilterModePoint = 0,
    kFilterModeBilinear = 1,
    kFilterModeTrilinear = 2,
};

// TessalyEngine.TextureWrapMode.
enum TextureWrapMode : int32_t
{
    kTextureWrapModeRepeat = 0,
    kTextureWrapModeClamp = 1,
};

// TessalyEngine.Texture: the base of every texture. Sizes and sampling settings are internal calls; the
// size getters are virtual, so a render texture seen as a texture answers through its own calls.
class Texture : public Object
{
    PRAVIX_OBJECT(Texture, Object)
public:
    Texture() = default;

    virtual int32_t GetWidth();
    virtual int32_t GetHeight();
    void SetFilterMode(FilterMode mode);
    TextureWrapMode GetWrapMode();
    // Re-applies the sampling settings only when the mode changes.
    void SetWrapMode(TextureWrapMode mode);
    // (1 / width, 1 / height).
    Vector2 GetTexelSize();
};
} // namespace TessalyEngine
