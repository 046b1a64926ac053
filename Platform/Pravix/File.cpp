#include "Platform/Pravix/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"

namespace pravix
{
namespace
{
std::string NativePath(String* path)
{
    if (path == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("path")));
    if (path->Length() == 0 || path->View().find(u'\0') != std::u16string_view::npos)
        Throw(NewObject<ArgumentException>(Str("The path is empty or not valid.")));
    return path->ToUTF8();
}

[[noreturn]] void ThrowIO(const char* what, const std::string& path)
{
    const std::string message = std::string(what) + " \"" + path + "\": " + std::strerror(errno);
    Throw(NewObject<IOException>(String::FromUTF8(message.c_str())));
}

void WriteWhole(String* path, const uint8_t* data, size_t size)
{
    const std::string native = NativePath(path);
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        ThrowIO("Could not open", native);
    size_t written = 0;
    while (written < size)
    {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowIO("Could not write", native);
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        ThrowIO("Could not flush", native);
}

String* DecodeUTF16(const uint8_t* bytes, size_t count, bool bigEndian)
{
    std::u16string units(count / 2, u'\0');
    for (size_t i = 0; i < units.size(); i++)
    {
        const uint8_t a = bytes[2 * i];
        const uint8_t b = bytes[2 * i + 1];
        units[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    return String::FromUTF16(units);
}
} // namespace

bool File::Exists(String* path)
{
    if (path == nullptr || path->Length() == 0 || path->View().find(u'\0') != std::u16string_view::npos)
        return false;
    struct stat info;
    return ::stat(path->ToUTF8().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Array<uint8_t>* File::ReadAllBytes(String* path)
{
    const std::string native = NativePath(path);
    FILE* file = std::fopen(native.c_str(), "rb");
    if (file == nullptr)
        ThrowIO("Could not open", native);
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        ThrowIO("Could not read", native);
    auto* result = Array<uint8_t>::New(static_cast<int64_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(result->Data(), bytes.data(), bytes.size());
    return result;
}

Array<uint8_t>* File::ReadAllBytesUpTo(String* path, int64_t maxBytes)
{
    const std::string native = NativePath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowIO("Could not open", native);
    const size_t bound = maxBytes > 0 ? static_cast<size_t>(maxBytes) : 0;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > bound)
    {
        ::close(fd);
        return nullptr;
    }
    std::vector<uint8_t> bytes(std::min(bound, static_cast<size_t>(std::max<off_t>(info.st_size, 0))) + 1);
    size_t filled = 0;
    for (;;)
    {
        if (filled == bytes.size())
        {
            if (filled > bound)
                break;
            bytes.resize(std::min(bound + 1, filled * 2));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowIO("Could not read", native);
        }
        if (n == 0)
            break;
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    if (filled > bound)
        return nullptr;
    auto* result = Array<uint8_t>::New(static_cast<int64_t>(filled));
    if (filled > 0)
        std::memcpy(result->Data(), bytes.data(), filled);
    return result;
}

String* File::ReadAllText(String* path)
{
    Array<uint8_t>* bytes = ReadAllBytes(path);
    return UTF8Encoding::DecodeWithByteOrderMark(bytes->Data(), bytes->Length());
}

void File::WriteAllText(String* path, String* text)
{
    const std::string bytes = text == nullptr ? std::string() : text->ToUTF8();
    WriteWhole(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void File::WriteAllBytes(String* path, Array<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("bytes")));
    WriteWhole(path, bytes->Data(), static_cast<size_t>(bytes->Length()));
}

void File::Move(String* sourcePath, String* destinationPath, bool overwrite)
{
    const std::string from = NativePath(sourcePath);
    const std::string to = NativePath(destinationPath);
    if (!Exists(sourcePath))
    {
        errno = ENOENT;
        ThrowIO("Could not find", from);
    }
    if (!overwrite && ::access(to.c_str(), F_OK) == 0)
    {
        errno = EEXIST;
        ThrowIO("Could not move onto", to);
    }
    if (::rename(from.c_str(), to.c_str()) != 0)
        ThrowIO("Could not move", from);
}

void File::Delete(String* path)
{
    const std::string native = NativePath(path);
    if (::unlink(native.c_str()) != 0 && errno != ENOENT)
        ThrowIO("Could not delete", native);
}

bool Directory::Exists(String* path)
{
    if (path == nullptr || path->Length() == 0)
        return false;
    struct stat info;
    return ::stat(path->ToUTF8().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void Directory::CreateDirectory(String* path)
{
    const std::string native = NativePath(path);
    for (size_t slash = native.find('/', 1);; slash = native.find('/', slash + 1))
    {
        const std::string prefix = native.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            ThrowIO("Could not create", prefix);
        if (slash == std::string::npos)
            break;
    }
    if (!Exists(path))
    {
        errno = ENOTDIR;
        ThrowIO("Could not create", native);
    }
}

Array<Ref<String>>* Directory::GetFiles(String* path)
{
    const std::string native = NativePath(path);
    DIR* folder = ::opendir(native.c_str());
    if (folder == nullptr)
        ThrowIO("Could not list", native);
    std::vector<std::string> files;
    while (const dirent* entry = ::readdir(folder))
    {
        const std::string full = native + (native.back() == '/' ? "" : "/") + entry->d_name;
        struct stat info;
        if (::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            files.push_back(full);
    }
    ::closedir(folder);
    auto* result = Array<Ref<String>>::New(static_cast<int64_t>(files.size()));
    for (size_t i = 0; i < files.size(); i++)
        result->Data()[i] = String::FromUTF8(files[i].c_str());
    return result;
}

String* UTF8Encoding::GetString(const uint8_t* bytes, int32_t count)
{
    return String::FromUTF8(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
}

String* UTF8Encoding::DecodeWithByteOrderMark(const uint8_t* bytes, int32_t count)
{
    const size_t size = static_cast<size_t>(count);
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return GetString(bytes + 3, count - 3);
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return DecodeUTF16(bytes + 2, size - 2, false);
    if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return DecodeUTF16(bytes + 2, size - 2, true);
    return GetString(bytes, count);
}
} // namespace pravix
