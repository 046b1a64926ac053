#include <string>
#include <string_view>

#include "Runtime/Audio/clip/SampleClip.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
// Where the asset bundle file system mounts the files of every loaded bundle.
constexpr std::string_view kArchivePrefix = "archive:/";

bool HasParentStep(std::string_view path)
{
    for (size_t start = 0; start <= path.size();)
    {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// "archive:/NAME/" of a file inside a mounted archive, empty for any other file.
std::string_view ArchiveMount(std::string_view path)
{
    if (path.substr(0, kArchivePrefix.size()) != kArchivePrefix)
        return {};
    const size_t end = path.find('/', kArchivePrefix.size());
    return end == std::string_view::npos ? std::string_view() : path.substr(0, end + 1);
}

std::string FileOfObject(const Object& object)
{
    PersistentManager* files = PersistentManagerInstance();
    SerializedObjectIdentifier identifier;
    if (files == nullptr || !files->InstanceIDToSerializedObjectIdentifier(object.GetInstanceID(), identifier) ||
        identifier.serializedFileIndex < 0)
        return {};
    return files->PathIDToPathName(identifier.serializedFileIndex);
}
} // namespace

bool SampleClip::IsResourceWithinOwnFile() const
{
    // A clip made at run time names its resource itself; a stored one may come from a download.
    if (!IsPersistent())
        return true;
    const std::string_view source(m_Resource.m_Source.c_str(), m_Resource.m_Source.size());
    const std::string file = FileOfObject(*this);
    const std::string_view mount = ArchiveMount(file);
    const bool inOwnArchive = mount.empty() ? ArchiveMount(source).empty() && source.substr(0, 1) != "/"
                                            : source.substr(0, mount.size()) == mount;
    if (inOwnArchive && !HasParentStep(source))
        return true;
    ErrorStringObject(FormatToString("The audio clip's resource \"%s\" lies outside the file that stores the clip; "
                                     "it is not opened.",
                                     m_Resource.m_Source.c_str())
                          .c_str(),
                      GetInstanceID());
    return false;
}

std::string SampleClip::GetResourcePath() const
{
    const std::string source(m_Resource.m_Source.c_str(), m_Resource.m_Source.size());
    if (source.empty() || source.front() == '/' || !ArchiveMount(source).empty())
        return source;
    const std::string file = FileOfObject(*this);
    const size_t slash = file.find_last_of('/');
    const std::string beside = slash == std::string::npos ? source : file.substr(0, slash + 1) + source;
    // Where the persistent manager finds the clip's own file, relative names included.
    return MakeAbsolutePath(beside.c_str()).c_str();
}
