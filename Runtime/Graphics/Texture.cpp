#include "Runtime/Graphics/Texture.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord Texture::s_TypeRecord;

void Texture::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Texture>(&NamedObject::s_TypeRecord, kClassID, "Texture", "", true));
}
