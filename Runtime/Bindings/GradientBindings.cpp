#include "Runtime/Bindings/GradientBindings.h"

#include <new>

#include "Runtime/Core/Math/Gradient.h"

void GradientInit(TessalyEngine::Gradient* self)
{
    void* record = ::operator new(sizeof(Gradient));
    ConstructGradientInPlace(record);
    self->m_Ptr = reinterpret_cast<intptr_t>(record);
}

void GradientCleanup(TessalyEngine::Gradient* self)
{
    if (self == nullptr || self->m_Ptr == 0)
        return;
    void* record = reinterpret_cast<void*>(self->m_Ptr);
    DestroyTrivialInPlace(record);
    ::operator delete(record);
    // The object is being finalised; clearing the address keeps a second Cleanup from freeing twice.
    self->m_Ptr = 0;
}
