#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"

// The render loops' property sheet: floats, vectors and matrices set in a row are queued with their
// values already in place and committed together, instead of each one shifting the higher kinds'
// names. A queued property is not found by name until the commit. Main thread only, like any sheet
// being built.
class DynamicPropertySheet : public ShaderPropertySheet
{
public:
    struct PendingAddition
    {
        ShaderPropertyType kind;
        int32_t name;
        uint32_t descriptor;
    };
    static_assert(sizeof(PendingAddition) == 12);

    explicit DynamicPropertySheet(MemLabel label) : ShaderPropertySheet(label), m_Pending(label) {}

    // Appends the value (one float, four or sixteen by the kind; float, vector and matrix only) and
    // queues its name. False, with nothing queued, for another kind, when the values would pass the
    // sheet's addressable size or when memory ran out.
    bool QueueAddition(ShaderPropertyType kind, int32_t name, const float* value);

    // Places every queued name and descriptor at the end of its kind's range, in queued order, moving
    // each higher kind's block once; values stay where they are. The queue's storage is kept.
    void CommitPendingAdditions();

    size_t PendingCount() const { return m_Pending.size(); }

private:
    dynamic_array<PendingAddition> m_Pending;
};
