#include "Runtime/Pravix/ManagedClassLookup.h"

#include <cstring>
#include <string_view>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace managedclasslookupdetail
{
// The image's file name without folder and extension also names it; compared in place, as the log
// path's stack-trace lookup runs this for every image on every line.
bool ImageNameMatches(const char* requested, const char* imageName)
{
    if (std::strcmp(requested, imageName) == 0)
        return true;
    std::string_view bare(imageName);
    if (const size_t slash = bare.rfind('/'); slash != std::string_view::npos)
        bare.remove_prefix(slash + 1);
    if (const size_t dot = bare.rfind('.'); dot != std::string_view::npos)
        bare = bare.substr(0, dot);
    return bare == requested;
}

bool IsOpenGeneric(ManagedMethodHandle method)
{
    return ManagedMethodIsGeneric(method) && !ManagedMethodIsInflated(method);
}
} // namespace managedclasslookupdetail

ManagedClassHandle FindManagedClassInImage(const char* imageName, const char* nameSpace, const char* name)
{
    using namespace managedclasslookupdetail;
    if (ImageNameMatches(imageName, "mscorlib.dll"))
        return ManagedClassFromName(ManagedCorlibImage(), nameSpace, name);
    const ManagedImageListService* images = GetManagedImageListService();
    if (images == nullptr)
        return nullptr;
    for (int i = 0; i < images->GetImageCount(); i++)
    {
        ManagedImageHandle image = images->GetImage(i);
        if (image == nullptr || !ImageNameMatches(imageName, ManagedImageGetName(image)))
            continue;
        if (ManagedClassHandle klass = ManagedClassFromName(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

bool IsManagedImageListed(const char* imageName)
{
    const ManagedImageListService* images = GetManagedImageListService();
    if (images == nullptr)
        return false;
    for (int i = 0; i < images->GetImageCount(); i++)
    {
        ManagedImageHandle image = images->GetImage(i);
        if (image != nullptr && managedclasslookupdetail::ImageNameMatches(imageName, ManagedImageGetName(image)))
            return true;
    }
    return false;
}

ManagedClassHandle FindManagedClass(const char* imageName, const char* nameSpace, const char* name)
{
    if (std::strchr(name, '/') == nullptr)
        return FindManagedClassInImage(imageName, nameSpace, name);

    const EngineString path(name);
    size_t start = 0;
    size_t slash = path.find('/');
    ManagedClassHandle klass = FindManagedClassInImage(imageName, nameSpace, path.substr(0, slash).c_str());
    dynamic_array<ManagedClassHandle> nested(kMemTempAlloc);
    while (klass != nullptr && slash != EngineString::npos)
    {
        start = slash + 1;
        slash = path.find('/', start);
        const EngineString part = path.substr(start, slash == EngineString::npos ? EngineString::npos : slash - start);
        nested.clear();
        ManagedClassGetNestedClasses(klass, nested);
        ManagedClassHandle found = nullptr;
        for (ManagedClassHandle candidate : nested)
        {
            if (part == ManagedClassGetName(candidate))
            {
                found = candidate;
                break;
            }
        }
        klass = found;
    }
    return klass;
}

ManagedClassHandle FindManagedClassOrLog(const char* imageName, const char* nameSpace, const char* name)
{
    ManagedClassHandle klass = FindManagedClass(imageName, nameSpace, name);
    if (klass == nullptr)
        ReportMessage(FormatToString("Unable to find type [%s]%s.%s", imageName, nameSpace, name).c_str(), 0, "", 0,
                      kLogError, 0);
    return klass;
}

ManagedMethodHandle FindManagedMethodInClass(ManagedClassHandle klass, const char* name, int32_t parameterCount,
                                             uint32_t flags)
{
    const uint32_t filters =
        flags & (kManagedMethodInstanceOnly | kManagedMethodStaticOnly | kManagedMethodNoParameters);
    // Kept by the thread: the log looks its stack trace method up for every line.
    ThreadScratchLease<dynamic_array<ManagedMethodHandle>> lease;
    dynamic_array<ManagedMethodHandle>& methods = *lease;
    for (ManagedClassHandle current = klass; current != nullptr; current = ManagedClassGetParent(current))
    {
        methods.clear();
        ManagedClassGetMethods(current, methods);
        for (ManagedMethodHandle method : methods)
        {
            if (std::strcmp(ManagedMethodGetName(method), name) != 0)
                continue;
            const int32_t count = ManagedMethodParameterCount(method);
            if ((parameterCount != -1 && count != parameterCount) || managedclasslookupdetail::IsOpenGeneric(method))
                continue;
            if (filters == 0)
                return method;
            const bool isInstance = ManagedMethodIsInstance(method);
            if ((filters & kManagedMethodInstanceOnly) != 0 && !isInstance)
                continue;
            if ((filters & kManagedMethodStaticOnly) != 0 && isInstance)
                continue;
            if ((filters & kManagedMethodNoParameters) != 0 && count != 0)
                continue;
            method.isInstance = isInstance ? 1 : 0;
            return method;
        }
        if ((flags & kManagedMethodThisClassOnly) != 0)
            break;
    }
    return ManagedMethodHandle();
}

ManagedMethodHandle FindManagedMethod(ManagedClassHandle klass, const char* name, int32_t parameterCount)
{
    return FindManagedMethodInClass(klass, name, parameterCount, 0);
}

ManagedMethodHandle FindManagedMethodWithFlags(ManagedClassHandle klass, const char* name, uint32_t flags)
{
    for (ManagedClassHandle current = klass; current != nullptr; current = ManagedClassGetParent(current))
    {
        ManagedMethodHandle method = FindManagedMethodInClass(current, name, -1, flags | kManagedMethodThisClassOnly);
        if (method)
            return method;
    }
    return ManagedMethodHandle();
}

ManagedMethodHandle FindManagedMethodBelow(const char* name, ManagedClassHandle klass, ManagedClassHandle stopClass)
{
    for (ManagedClassHandle current = klass; current != nullptr && current != stopClass;
         current = ManagedClassGetParent(current))
    {
        ManagedMethodHandle method = FindManagedMethodInClass(current, name, -1, kManagedMethodThisClassOnly);
        if (method)
            return method;
    }
    return ManagedMethodHandle();
}

ManagedMethodHandle FindManagedMethodByNames(const char* imageName, const char* nameSpace, const char* className,
                                             const char* methodName)
{
    ManagedClassHandle klass = FindManagedClass(imageName, nameSpace, className);
    return klass == nullptr ? ManagedMethodHandle() : FindManagedMethod(klass, methodName, -1);
}

ManagedMethodHandle FindManagedMethodOrLog(const char* imageName, const char* nameSpace, const char* className,
                                           const char* methodName)
{
    ManagedMethodHandle method = FindManagedMethodByNames(imageName, nameSpace, className, methodName);
    if (!method)
        ReportMessage(
            FormatToString("Unable to find method %s in [%s]%s.%s", methodName, imageName, nameSpace, className)
                .c_str(),
            0, "", 0, kLogError, 0);
    return method;
}

ManagedClassHandle SkipGenericClasses(ManagedClassHandle klass, ManagedClassHandle stopClass)
{
    while (klass != nullptr && klass != stopClass && ManagedClassIsGeneric(klass))
        klass = ManagedClassGetParent(klass);
    return klass;
}

bool IsCorlibDictionary(ManagedClassHandle klass)
{
    return std::strcmp(ManagedClassGetName(klass), "Dictionary`2") == 0 &&
           ManagedClassGetImage(klass) == ManagedCorlibImage();
}
