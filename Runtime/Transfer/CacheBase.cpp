#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Transfer/CacheReaderBase.h"
#include "Runtime/Transfer/CacheWriterBase.h"

const uint8_t* CacheReaderBase::GetAddressOfMemory() const
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

uint8_t* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
