#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterialTransfer.h"

ClassTypeRecord ProceduralMaterial::s_TypeRecord;

void ProceduralMaterial::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<ProceduralMaterial>(&Material::s_TypeRecord, kClassID, "ProceduralMaterial", "", false));
}

ProceduralMaterial::ProceduralMaterial(MemLabel label, ObjectCreationMode creationMode) : Material(label, creationMode)
{
}

ProceduralMaterial::~ProceduralMaterial() = default;

TESSALY_IMPLEMENT_TRANSFER_SLOTS(ProceduralMaterial)
