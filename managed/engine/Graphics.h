#pragma once
#include <cstdint>

namespace TessalyEngine
{
// TessalyEngine.Graphics: drawing outside the render loops.
class Graphics
{
public:
    Graphics() = delete;

    // The most instances one instanced mesh draw takes, asked of native code once.
    static int32_t GetMaxDrawMeshInstanceCount();
};
} // namespace TessalyEngine
