#include "Runtime/GI/Enlighten/GIFileNames.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/HexText.h"

namespace
{
// Opened for reading, without buffering by the handler: the stream buffers.
constexpr int kGIFileOpenFlags = 3;

EngineString FullGIPath(const EngineString& folder, const EngineString& relativeName)
{
    EngineString path = JoinPathComponents(folder, relativeName);
    FileSystemRoot* root = FileSystemRootInstance();
    if (root != nullptr && !root->IsAbsolute(folder.c_str()))
        path = root->ToAbsolute(path.c_str());
    return path;
}

bool OpenAt(FileAccessor& accessor, const EngineString& path)
{
    FileEntryRecord entry;
    entry.SetPath(path.c_str());
    return accessor.Open(entry, kFileModeRead, kGIFileOpenFlags);
}
} // namespace

const char* GetGIPlatformSuffix(int platform)
{
    switch (platform)
    {
    case -1:
    case 5:
        return "neo";
    case 0:
        return "ref";
    case 1:
        return "sse";
    default:
        return "nil";
    }
}

EngineString GetGIFileName(const Hash128& hash, const EngineString& extension)
{
    const EngineString digits = FormatHash128Hex(hash.bytes);
    return AppendPathExtension(digits.substr(0, 2) + "/" + digits, extension);
}

bool OpenGIFile(FileAccessor& accessor, const EngineString& folder, const EngineString& relativeName)
{
    if (OpenAt(accessor, FullGIPath(folder, relativeName)))
        return true;
    if (folder.starts_with("archive:/"))
    {
        accessor.Close();
        const EngineString lightmaps = JoinPathComponents(GetParentPath(GetParentPath(folder)), "Lightmaps");
        if (OpenAt(accessor, FullGIPath(lightmaps, relativeName)))
            return true;
    }
    ErrorString(FormatToString("Failed opening GI file: '%s'.\n", relativeName.c_str()).c_str());
    return false;
}
