#include "Runtime/Pravix/ManagedTypeTableBuilder.h"

#include "Runtime/Pravix/ManagedClassLookup.h"

namespace typetablebuilderdetail
{
constexpr const char* kEngineImage = "TessalyEngine.dll";

// A report says the engine's image lacks an entry, so it needs the image. A table built before the
// assemblies load finds nothing and says nothing; the build that follows their load reports what is missing.
bool Reports(const ManagedTypeLookup& lookup)
{
    return lookup.report == kManagedTypeLogged && IsManagedImageListed(kEngineImage);
}
} // namespace typetablebuilderdetail

ManagedClassHandle LookUpManagedTypeTableClass(const ManagedTypeLookup& lookup)
{
    return typetablebuilderdetail::Reports(lookup)
               ? FindManagedClassOrLog(typetablebuilderdetail::kEngineImage, lookup.nameSpace, lookup.className)
               : FindManagedClass(typetablebuilderdetail::kEngineImage, lookup.nameSpace, lookup.className);
}

ManagedMethodHandle LookUpManagedTypeTableMethod(const ManagedTypeLookup& lookup)
{
    ManagedMethodHandle method = typetablebuilderdetail::Reports(lookup)
                                     ? FindManagedMethodOrLog(typetablebuilderdetail::kEngineImage, lookup.nameSpace,
                                                              lookup.className, lookup.methodName)
                                     : FindManagedMethodByNames(typetablebuilderdetail::kEngineImage, lookup.nameSpace,
                                                                lookup.className, lookup.methodName);
    method.isInstance = 0;
    return method;
}
