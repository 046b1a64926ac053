#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Platform/PhysX/AllocatorCallback.h"
#include "Platform/PhysX/ErrorCallback.h"

namespace physx
{
// The version a caller must ask for: 3.3.3.0.
constexpr uint32_t kPhysicsVersion = 0x03030300;

// The process's one allocator and error channel. Everything else in the layer needs it: create it first
// and release it last.
class Foundation
{
public:
    Foundation(const Foundation&) = delete;
    Foundation& operator=(const Foundation&) = delete;

    // Null when the version differs or a foundation exists already.
    static Foundation* Create(uint32_t version, PxAllocatorCallback& allocator, PxErrorCallback& errors);
    static Foundation* Get() { return s_Instance; }
    void Release();

    // Codes outside the mask are dropped before the callback.
    void SetErrorLevel(uint32_t mask) { m_ErrorMask.store(mask, std::memory_order_relaxed); }
    uint32_t GetErrorLevel() const { return m_ErrorMask.load(std::memory_order_relaxed); }

    void ReportError(ErrorCode code, const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    void* Allocate(std::size_t size, const char* typeName, const char* file, int line);
    void Deallocate(void* pointer) { m_Allocator.Deallocate(pointer); }

private:
    Foundation(PxAllocatorCallback& allocator, PxErrorCallback& errors) : m_Allocator(allocator), m_Errors(errors) {}

    static Foundation* s_Instance;
    PxAllocatorCallback& m_Allocator;
    PxErrorCallback& m_Errors;
    std::atomic<uint32_t> m_ErrorMask{kMaskAll};
};

// Reports through the foundation, when there is one.
#define PHYSX_REPORT(code, ...)                                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        if (::physx::Foundation* foundation_ = ::physx::Foundation::Get())                                             \
            foundation_->ReportError(code, __FILE__, __LINE__, __VA_ARGS__);                                           \
    } while (false)
} // namespace physx
