#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.Event: a managed handle on a native GUI event record, created with the object and
// released by its finaliser.
class Event : public pravix::Object
{
    PRAVIX_OBJECT(Event, pravix::Object)
public:
    // An event of display 0 that no control is to see yet.
    Event();
    void Finalize() override;

    // The native record's address, zero when there is none.
    intptr_t m_NativeRecord = 0;
};
} // namespace TessalyEngine
