#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.Ping: an echo request to an address, answered on the network manager's ping thread. It
// owns its native record until DestroyPing or the finaliser.
class Ping : public pravix::Object
{
    PRAVIX_OBJECT(Ping, pravix::Object)
public:
    explicit Ping(pravix::String* address);

    // False once destroyed.
    PRAVIX_GETTER(bool, isDone, GetIsDone);
    // A second call does nothing.
    PRAVIX_MESSAGE(void, DestroyPing);
    void Finalize() override;

    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPrivate, intptr_t) = 0;
};
} // namespace TessalyEngine
