#include "Platform/PhysX/Foundation.h"

#include <cstdarg>
#include <cstdio>
#include <new>

namespace physx
{
Foundation* Foundation::s_Instance = nullptr;

Foundation* Foundation::Create(uint32_t version, PxAllocatorCallback& allocator, PxErrorCallback& errors)
{
    if (version != kPhysicsVersion || s_Instance)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(Foundation), "Foundation", __FILE__, __LINE__);
    if (!memory)
        return nullptr;
    s_Instance = new (memory) Foundation(allocator, errors);
    return s_Instance;
}

void Foundation::Release()
{
    PxAllocatorCallback& allocator = m_Allocator;
    s_Instance = nullptr;
    this->~Foundation();
    allocator.Deallocate(this);
}

void Foundation::ReportError(ErrorCode code, const char* file, int line, const char* format, ...)
{
    if ((GetErrorLevel() & code) == 0)
        return;
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    m_Errors.ReportError(code, message, file, line);
}

void* Foundation::Allocate(std::size_t size, const char* typeName, const char* file, int line)
{
    void* memory = m_Allocator.Allocate(size, typeName, file, line);
    if (!memory && size > 0)
        ReportError(kOutOfMemory, file, line, "allocation of %zu bytes for %s failed", size, typeName);
    else if (reinterpret_cast<std::uintptr_t>(memory) % 16 != 0)
        ReportError(kInternalError, file, line, "the allocator returned memory for %s not aligned to 16 bytes",
                    typeName);
    return memory;
}
} // namespace physx
