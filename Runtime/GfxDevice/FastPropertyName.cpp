#include "Runtime/GfxDevice/FastPropertyName.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include "Runtime/Core/Threads/EngineMutex.h"

namespace
{
// Names are registered while shaders load, on several threads; ids are never reused.
struct PropertyNameRegistry
{
    EngineMutex mutex;
    std::map<std::string, int32_t, std::less<>> ids;
    std::vector<const std::string*> names;
};

PropertyNameRegistry& Registry()
{
    static PropertyNameRegistry registry;
    return registry;
}

constexpr const char* kUnsetName = "<noninit>";
} // namespace

void FastPropertyName::AssignFromName(const char* name)
{
    if (name == nullptr || std::strcmp(name, kUnsetName) == 0)
    {
        index = -1;
        return;
    }
    int32_t builtin = -1;
    if (FindBuiltinVectorParam(name, &builtin))
    {
        index = int32_t(kBuiltinVectorTag | uint32_t(builtin));
        return;
    }
    if (FindBuiltinMatrixParam(name, &builtin))
    {
        index = int32_t(kBuiltinMatrixTag | uint32_t(builtin));
        return;
    }
    if (FindBuiltinTextureParam(name, &builtin))
    {
        index = int32_t(kBuiltinTextureTag | uint32_t(builtin));
        return;
    }
    PropertyNameRegistry& registry = Registry();
    ScopedMutexLock lock(registry.mutex);
    auto found = registry.ids.find(std::string_view(name));
    if (found == registry.ids.end())
    {
        found = registry.ids.emplace(name, int32_t(registry.names.size())).first;
        registry.names.push_back(&found->first);
    }
    index = found->second;
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return kUnsetName;
    if (IsBuiltin())
    {
        switch (BuiltinTag())
        {
        case kBuiltinVectorTag:
            return GetBuiltinVectorName(BuiltinIndex());
        case kBuiltinMatrixTag:
            return GetBuiltinMatrixName(BuiltinIndex());
        default:
            return GetBuiltinTextureName(BuiltinIndex());
        }
    }
    PropertyNameRegistry& registry = Registry();
    ScopedMutexLock lock(registry.mutex);
    if (size_t(index) >= registry.names.size())
        return kUnsetName;
    return registry.names[size_t(index)]->c_str();
}
