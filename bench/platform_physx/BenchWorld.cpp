#include "bench/platform_physx/BenchWorld.h"

namespace physxbench
{
namespace
{
class AlignedAllocator final : public physx::PxAllocatorCallback
{
public:
    void* Allocate(std::size_t size, const char*, const char*, int) override
    {
        return std::aligned_alloc(16, (size + 15) / 16 * 16);
    }
    void Deallocate(void* pointer) override { std::free(pointer); }
};

class SilentErrors final : public physx::PxErrorCallback
{
public:
    void ReportError(physx::ErrorCode, const char*, const char*, int) override {}
};
} // namespace

void EnsureFoundation()
{
    static AlignedAllocator allocator;
    static SilentErrors errors;
    if (!physx::Foundation::Get())
        physx::Foundation::Create(physx::kPhysicsVersion, allocator, errors);
}
} // namespace physxbench
