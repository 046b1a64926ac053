#include "Runtime/BaseClasses/EditorExtension.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord EditorExtension::s_TypeRecord;

void EditorExtension::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<EditorExtension>(&Object::s_TypeRecord, 18, "EditorExtension", "", true));
}
