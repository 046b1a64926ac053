#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/Class.h"
#include "managed/engine/ScriptMessageNames.h"

namespace TessalyEngine
{
// "Class.Message" for every engine message a class of the loaded images has in its table, where the
// class is declared in the given source folder (test fixtures excluded), sorted.
inline std::vector<std::string> ScriptMessagesDeclaredIn(const char* folder)
{
    std::vector<std::string> found;
    for (pravix::Image* image : pravix::LoadedImages())
    {
        for (pravix::Class* klass : image->GetClasses())
        {
            for (const pravix::Method& method : klass->methods)
            {
                if (method.file == nullptr || std::strstr(method.file, folder) == nullptr ||
                    std::strstr(method.file, "/tests/") != nullptr)
                    continue;
                const bool isMessage =
                    std::any_of(std::begin(scriptmessages::kNames), std::end(scriptmessages::kNames),
                                [&](const char* name) { return std::strcmp(name, method.name) == 0; });
                if (isMessage)
                    found.push_back(std::string(klass->name) + "." + method.name);
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}
} // namespace TessalyEngine
