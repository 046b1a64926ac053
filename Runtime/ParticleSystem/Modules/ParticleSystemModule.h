#pragma once
#include <type_traits>

#include "Runtime/Transfer/TransferFunctions.h"

// What every particle module shares: its switch. A disabled module keeps its values; the switch only
// gates its work. Every module's transfer starts with TransferEnabled.
class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;

    ParticleSystemModule(const ParticleSystemModule&) = delete;
    ParticleSystemModule& operator=(const ParticleSystemModule&) = delete;

    bool GetEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

protected:
    // "enabled" and the alignment after it; references are the module's own business.
    template <class TransferFunction> void TransferEnabled(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            transfer.Transfer(enabled, "enabled");
            transfer.Align();
        }
    }

    bool enabled;
};
