#include "Runtime/Archive/Procedural/ProceduralMaterialService.h"

namespace
{
ProceduralMaterialService* s_ProceduralMaterialService = nullptr;
}

void SetProceduralMaterialService(ProceduralMaterialService* service)
{
    s_ProceduralMaterialService = service;
}

ProceduralMaterialService* GetProceduralMaterialService()
{
    return s_ProceduralMaterialService;
}
