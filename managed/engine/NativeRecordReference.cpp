#include "managed/engine/NativeRecordReference.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"

ENGINE_CLASS(NativeRecordReference, pravix::Object) {}

namespace TessalyEngine
{
bool NativeRecordReference::AreSame(NativeRecordReference* x, NativeRecordReference* y)
{
    if (y == nullptr)
        return x == nullptr || x->m_Ptr == 0;
    if (x == nullptr)
        return y->m_Ptr == 0;
    return x->m_Ptr == y->m_Ptr;
}

bool NativeRecordReference::Equals(pravix::Object* other)
{
    return AreSame(pravix::As<NativeRecordReference>(other), this);
}

int32_t NativeRecordReference::GetHashCode()
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uintptr_t>(m_Ptr)));
}
} // namespace TessalyEngine
