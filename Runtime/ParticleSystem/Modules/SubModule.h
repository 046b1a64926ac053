#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

class ParticleBuffer;
class ParticleSystem;

// The parent-particle event that starts a child's emission; stored, so the values are fixed.
enum SubEmitterType : int32_t
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
};

// What a child's particles take over from the parent particle; stored bits.
enum SubEmitterProperties : int32_t
{
    kSubEmitterInheritColor = 1,
    kSubEmitterInheritSize = 2,
    kSubEmitterInheritRotation = 4,
};

struct SubEmitterData
{
    PPtr<ParticleSystem> emitter;
    SubEmitterType type = kSubEmitterBirth;
    int32_t properties = 0;

    static const char* GetTypeString() { return "SubEmitterData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(emitter, "emitter");
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            int32_t stored = type;
            transfer.Transfer(stored, "type");
            type = static_cast<SubEmitterType>(stored);
            transfer.Transfer(properties, "properties");
        }
    }
};

// Lets the particles of this system start emissions of child systems when they are born, collide or
// die.
class SubModule : public ParticleSystemModule
{
public:
    static constexpr int kVersion = 2;

    SubModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "SubModule"; }
    // Switched off with the single entry that names no child.
    void ResetToDefaults();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    // The entries; a single entry counts only when it names a live system, so the default counts none.
    int CountSubEmitters() const;
    // The children whose game objects are active, each (event, child) once, ordered by event and then by
    // instance ID: births first, then collisions, then deaths, with their inherit bits (properties may be
    // null). Returns their number; none while the module is off.
    int CollectSubEmitters(dynamic_array<ParticleSystem*>& systems, dynamic_array<int32_t>* properties, int& births,
                           int& collisions, int& deaths) const;
    // The birth driver: queues the parent's emission for every birth child from each of particles
    // [first, end) whose age lies in the child's window, steps[lane] the step of each particle of a group
    // of four. The first two children keep their accumulators per particle; later ones derive theirs
    // from the age.
    void Update(ParticleSystem& parent, ParticleBuffer& particles, size_t first, size_t end,
                const float steps[4]) const;

    dynamic_array<SubEmitterData> subEmitters{kMemParticles};

private:
    // Version 1 kept two children per event in references of their own.
    void UpgradeFromPairs(const PPtr<ParticleSystem> (&pairs)[6]);
};

template <class TransferFunction> void SubModule::Transfer(TransferFunction& transfer)
{
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.SetFieldVersion(kVersion);
        TransferEnabled(transfer);
    }
    transfer.Transfer(subEmitters, "subEmitters");
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(1))
        {
            static const char* const kPairNames[6] = {"subEmitterBirth",      "subEmitterBirth1", "subEmitterCollision",
                                                      "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
            PPtr<ParticleSystem> pairs[6];
            for (int i = 0; i < 6; ++i)
                transfer.Transfer(pairs[i], kPairNames[i]);
            UpgradeFromPairs(pairs);
        }
    }
}
