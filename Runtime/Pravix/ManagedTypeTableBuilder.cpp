#include "Runtime/Pravix/ManagedTypeTableBuilder.h"

#include "Runtime/Pravix/ManagedClassLookup.h"

namespace typetablebuilderdetail
{
constexpr const char* kEngineImage = "TessalyEngine.dll";
}

ManagedClassHandle LookUpManagedTypeTableClass(const ManagedTypeLookup& lookup)
{
    return lookup.report == kManagedTypeLogged
               ? FindManagedClassOrLog(typetablebuilderdetail::kEngineImage, lookup.nameSpace, lookup.className)
               : FindManagedClass(typetablebuilderdetail::kEngineImage, lookup.nameSpace, lookup.className);
}

ManagedMethodHandle LookUpManagedTypeTableMethod(const ManagedTypeLookup& lookup)
{
    ManagedMethodHandle method = lookup.report == kManagedTypeLogged
                                     ? FindManagedMethodOrLog(typetablebuilderdetail::kEngineImage, lookup.nameSpace,
                                                              lookup.className, lookup.methodName)
                                     : FindManagedMethodByNames(typetablebuilderdetail::kEngineImage, lookup.nameSpace,
                                                                lookup.className, lookup.methodName);
    method.isInstance = 0;
    return method;
}
