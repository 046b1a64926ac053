#include "Runtime/Pravix/ManagedStringConversion.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace managedstringdetail
{
constexpr size_t kStackBufferBytes = 2000;
}

EngineString ManagedStringToUTF8(ManagedObjectPtr string)
{
    if (string == nullptr)
        return EngineString();
    const size_t units = static_cast<size_t>(ManagedStringLength(string));
    const size_t capacity = units * 4;
    char stackBuffer[managedstringdetail::kStackBufferBytes];
    char* buffer = stackBuffer;
    if (capacity >= managedstringdetail::kStackBufferBytes)
    {
        buffer = static_cast<char*>(TESSALY_MALLOC(kMemTempAlloc, capacity));
        if (buffer == nullptr)
            return EngineString();
    }
    size_t written = 0;
    if (ConvertUTF16ToUTF8(ManagedStringChars(string), units, buffer, capacity, &written, kLenientConversion) !=
        kConversionOK)
        written = 0;
    EngineString result(buffer, written);
    if (buffer != stackBuffer)
        TESSALY_FREE(kMemTempAlloc, buffer);
    return result;
}

void AppendManagedStringUTF8(ManagedObjectPtr string, std::string& text)
{
    if (string == nullptr)
        return;
    const size_t units = static_cast<size_t>(ManagedStringLength(string));
    const size_t start = text.size();
    text.resize(start + units * 4);
    size_t written = 0;
    if (ConvertUTF16ToUTF8(ManagedStringChars(string), units, text.data() + start, units * 4, &written,
                           kLenientConversion) != kConversionOK)
        written = 0;
    text.resize(start + written);
}

EngineString ManagedStringParamToUTF8(ManagedObjectPtr* reference)
{
    return ManagedStringToUTF8(*reference);
}
