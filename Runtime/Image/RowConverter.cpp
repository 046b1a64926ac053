#include "Runtime/Image/RowConverter.h"

#include <cstring>
#include <new>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Image/PixelKernelTables.h"
#include "Runtime/Image/TextureFormatUtilities.h"

RowConverter::~RowConverter()
{
    if (m_Scratch != nullptr)
        FreeWithLabel(m_Scratch, kMemTempAlloc);
}

RowConverter::RowConverter(RowConverter&& other) noexcept
    : m_TwoStep(other.m_TwoStep), m_First(other.m_First), m_Second(other.m_Second),
      m_Scratch(std::exchange(other.m_Scratch, nullptr)), m_ScratchCapacity(std::exchange(other.m_ScratchCapacity, 0)),
      m_IntermediateBytes(other.m_IntermediateBytes)
{
}

RowConverter& RowConverter::operator=(RowConverter&& other) noexcept
{
    if (this != &other)
    {
        this->~RowConverter();
        new (this) RowConverter(std::move(other));
    }
    return *this;
}

void RowConverter::ReserveScratch(uint64_t count)
{
    if (m_ScratchCapacity >= count)
        return;
    if (m_Scratch != nullptr)
        FreeWithLabel(m_Scratch, kMemTempAlloc);
    const size_t bytes = size_t(count + 1) * m_IntermediateBytes;
    m_Scratch = static_cast<uint8_t*>(AllocateWithLabelOrExit(bytes, 16, kMemTempAlloc, __FILE__, __LINE__));
    std::memset(m_Scratch + size_t(count) * m_IntermediateBytes, 0, m_IntermediateBytes);
    m_ScratchCapacity = count;
}

void RowConverter::Run(const PixelRowJob& job)
{
    if (m_First == nullptr)
        return;
    if (!m_TwoStep)
    {
        m_First(job);
        return;
    }
    ReserveScratch(job.count);
    PixelRowJob step = job;
    step.destination = m_Scratch;
    m_First(step);
    step.source = m_Scratch;
    step.destination = job.destination;
    m_Second(step);
}

RowConverter GetRowConverter(TextureFormat source, TextureFormat destination)
{
    using namespace pixelkernels;
    if (IsIntegerBlitFormat(source) && IsIntegerBlitFormat(destination))
    {
        if (PixelRowKernel direct = DirectIntegerKernel(source, destination))
            return RowConverter(direct, nullptr, 4);
        PixelRowKernel first = DirectIntegerKernel(source, kTexFormatARGB32);
        PixelRowKernel second = DirectIntegerKernel(kTexFormatARGB32, destination);
        if (first == nullptr || second == nullptr)
            return RowConverter();
        return RowConverter(first, second, 4);
    }
    // Between 8-bit and float formats the colour always passes through ARGB32.
    if (IsIntegerBlitFormat(source) && IsFloatOrHalfBlitFormat(destination))
    {
        if (source == kTexFormatARGB32)
            return RowConverter(ARGB32ToFloatKernel(destination), nullptr, 4);
        return RowConverter(DirectIntegerKernel(source, kTexFormatARGB32), ARGB32ToFloatKernel(destination), 4);
    }
    if (IsFloatOrHalfBlitFormat(source) && IsIntegerBlitFormat(destination))
    {
        if (destination == kTexFormatARGB32)
            return RowConverter(FloatToARGB32Kernel(source), nullptr, 4);
        return RowConverter(FloatToARGB32Kernel(source), DirectIntegerKernel(kTexFormatARGB32, destination), 4);
    }
    return GetFloatRowConverter(source, destination);
}

RowConverter GetFloatRowConverter(TextureFormat source, TextureFormat destination)
{
    return RowConverter(pixelkernels::FloatToFloatKernel(source, destination), nullptr, 16);
}

PixelRowKernel LookupPixelKernel(TextureFormat format, TextureFormat otherFormat, PixelKernelKind kind)
{
    switch (kind)
    {
    case kPixelKernelConvert:
        return pixelkernels::DirectIntegerKernel(format, otherFormat);
    case kPixelKernelPoint:
        return pixelkernels::PointKernel(GetBlitBytesPerPixel(format));
    case kPixelKernelBilinear:
        return pixelkernels::BilinearKernel(format);
    }
    return nullptr;
}

int32_t GetBlitBytesPerPixel(TextureFormat format)
{
    return format == kTexFormatLuminance8 ? 1 : GetBytesPerPixel(format);
}
