#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

// Filters of FindManagedMethodInClass.
enum ManagedMethodFilter : uint32_t
{
    kManagedMethodInstanceOnly = 1,
    kManagedMethodStaticOnly = 2,
    kManagedMethodNoParameters = 4,
    kManagedMethodThisClassOnly = 8,
};

// "TessalyEngine" and "TessalyEngine.dll" both name the image "TessalyEngine.dll"; "mscorlib.dll" (with
// or without its extension) is the class library, found without the image list. No logging.
ManagedClassHandle FindManagedClassInImage(const char* imageName, const char* nameSpace, const char* name);
// Whether an image of the scripting manager's list matches the name, as FindManagedClassInImage matches it.
bool IsManagedImageListed(const char* imageName);
// As above; "Outer/Inner" names a nested class.
ManagedClassHandle FindManagedClass(const char* imageName, const char* nameSpace, const char* name);
// As above, reporting "Unable to find type [%s]%s.%s" when the class is missing.
ManagedClassHandle FindManagedClassOrLog(const char* imageName, const char* nameSpace, const char* name);

// Candidates: same name, the given parameter count (-1 any), not an open generic method. Searches the
// parent classes too unless kManagedMethodThisClassOnly is given.
ManagedMethodHandle FindManagedMethodInClass(ManagedClassHandle klass, const char* name, int32_t parameterCount,
                                             uint32_t flags);
ManagedMethodHandle FindManagedMethod(ManagedClassHandle klass, const char* name, int32_t parameterCount);
ManagedMethodHandle FindManagedMethodWithFlags(ManagedClassHandle klass, const char* name, uint32_t flags);
// The class and its ancestors up to, not including, the stop class.
ManagedMethodHandle FindManagedMethodBelow(const char* name, ManagedClassHandle klass, ManagedClassHandle stopClass);
ManagedMethodHandle FindManagedMethodByNames(const char* imageName, const char* nameSpace, const char* className,
                                             const char* methodName);
// As above, reporting "Unable to find method %s in [%s]%s.%s" when the method is missing.
ManagedMethodHandle FindManagedMethodOrLog(const char* imageName, const char* nameSpace, const char* className,
                                           const char* methodName);

// Walks up from the class while it is generic, stopping at the stop class.
ManagedClassHandle SkipGenericClasses(ManagedClassHandle klass, ManagedClassHandle stopClass);
// The class library's Dictionary`2.
bool IsCorlibDictionary(ManagedClassHandle klass);
