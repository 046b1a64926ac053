#pragma once
#include "managed/engine/Renderer.h"

namespace TessalyEngine
{
// TessalyEngine.MeshRenderer: draws the mesh of its object's mesh filter; everything it offers scripts
// is the renderer's.
class MeshRenderer final : public Renderer
{
    PRAVIX_OBJECT(MeshRenderer, Renderer)
public:
    MeshRenderer() = default;
};
} // namespace TessalyEngine
