#pragma once
#include <cstddef>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"

namespace kinetra
{
namespace memory
{
// Forwards to the engine's memory manager under one label. A value member of its owner: it owns
// nothing, so copies are free. As thread-safe as the labelled allocation itself.
class KinetraAllocator final : public Allocator
{
public:
    explicit KinetraAllocator(MemLabel label) : m_Label(label) {}

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    MemLabel GetLabel() const { return m_Label; }

private:
    MemLabel m_Label;
};
} // namespace memory
} // namespace kinetra
