#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.Gradient: a managed handle on a native gradient record, created with the object and
// released by its finaliser.
class Gradient : public pravix::Object
{
    PRAVIX_OBJECT(Gradient, pravix::Object)
public:
    Gradient();
    void Finalize() override;

    // Internal calls: create the native record (opaque white, start to end) and destroy it.
    void Init();
    void Cleanup();

    // The native record's address, zero when there is none.
    PRAVIX_FIELD(m_Ptr, pravix::kFieldPublic, intptr_t) = 0;
};
} // namespace TessalyEngine
