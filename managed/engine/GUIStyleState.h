#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.GUIStyleState: how a style draws in one of its states (background and text colour), in a
// native record created with the object and released by its finaliser.
class GUIStyleState : public pravix::Object
{
    PRAVIX_OBJECT(GUIStyleState, pravix::Object)
public:
    GUIStyleState();
    void Finalize() override;

    // The native record's address, zero when there is none.
    intptr_t m_NativeRecord = 0;
};
} // namespace TessalyEngine
