#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.NativeRecordReference: a managed object standing for a native record that is not an engine
// object. Its identity is the record's address: two objects over one record are equal, and one whose
// address is zero equals null.
class NativeRecordReference : public pravix::Object
{
    PRAVIX_OBJECT(NativeRecordReference, pravix::Object)
public:
    NativeRecordReference() = default;

    static bool AreSame(NativeRecordReference* x, NativeRecordReference* y);
    // An argument of another class counts as null.
    bool Equals(pravix::Object* other) override;
    // The low 32 bits of the address.
    int32_t GetHashCode() override;

    // The record's address, zero when there is none.
    PRAVIX_FIELD(m_Ptr, pravix::kFieldPrivate, intptr_t) = 0;
};
} // namespace TessalyEngine
