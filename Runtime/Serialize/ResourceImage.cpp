#include "Runtime/Serialize/ResourceImage.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"

ResourceImage::ResourceImage(const char* path)
{
    const uint64_t length = GetFileLength(path);
    // The size is stored in 32 bits; a larger file would be cut silently.
    if (length > UINT32_MAX)
    {
        ErrorString(FormatToString("Resource image '%s' is too large to load (%llu bytes)", path,
                                   static_cast<unsigned long long>(length))
                        .c_str());
        return;
    }
    if (length != 0)
        m_Buffer = static_cast<uint8_t*>(
            AllocateWithLabel(static_cast<size_t>(length), 16, kMemResource, 0, __FILE__, __LINE__));
    if (m_Buffer == nullptr && length != 0)
        return;
    m_Size = static_cast<uint32_t>(length);
    if (!ReadFromFile(path, m_Buffer, 0, length))
        ErrorString("Resource image couldn't be loaded completely");
}

ResourceImage::~ResourceImage()
{
    if (m_Buffer != nullptr)
        FreeWithLabel(m_Buffer, kMemResource);
}
