#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Material.h"

namespace TessalyEngine::UI
{
// A component that replaces the material its graphic draws with.
class IRenderMaterialModifier : public pravix::Interface
{
    PRAVIX_INTERFACE(IRenderMaterialModifier)
public:
    PRAVIX_VIRTUAL_MESSAGE(Material*, GetModifiedMaterial, Material* baseMaterial) = 0;
};
} // namespace TessalyEngine::UI
