#include "tools/Content/ClassLayout.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"

bool GenerateClassLayout(const ClassTypeRecord& type, TypeTree& tree)
{
    Object* object = Object::Produce(&type, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return false;
    object->ResetToDefaults();
    GenerateTypeTree(*object, tree, 0);
    Object::DestroyAndFree(object);
    return true;
}
