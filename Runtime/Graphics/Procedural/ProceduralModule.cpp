#include "Runtime/Graphics/Procedural/ProceduralModule.h"

#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/ProceduralTexture.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"

namespace
{
void RegisterGraphicsProceduralModule()
{
    SubstanceArchive::RegisterObjectClass();
    ProceduralTexture::RegisterObjectClass();
    ProceduralMaterial::RegisterObjectClass();
}
} // namespace

TESSALY_MODULE_REGISTRATION(kGraphicsProceduralModule, "tessaly_graphics_procedural", &RegisterGraphicsProceduralModule,
                            nullptr, "tessaly_graphics", "tessaly_shaders");
