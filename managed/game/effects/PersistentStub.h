#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A service with nothing to do but stay: one instance on an object of its own that outlives scene loads.
// The team strikes fetch it and touch it. Main thread only.
class PersistentStub : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PersistentStub, TessalyEngine::PravixBehaviour)
public:
    PersistentStub() = default;

    static constexpr pravix::TextConstant<"Persistent Stub"> ObjectName{};

    // The instance, made on first use and again after it was destroyed.
    static PersistentStub* Instance();
    // The first stub stays for the whole run; any later one removes itself.
    PRAVIX_MESSAGE(void, Awake);
    void Touch() {}

private:
    static inline pravix::Ref<PersistentStub> instance;
};
} // namespace Game
