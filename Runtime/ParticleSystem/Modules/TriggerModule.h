#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

// What happens to a particle in one trigger situation; stored, so the values are fixed.
enum TriggerAction : int32_t
{
    kTriggerActionIgnore = 0,
    kTriggerActionKill = 1,
    kTriggerActionCallback = 2,
};

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// Tests particles against the colliders of up to six components and kills or reports them by whether
// they are inside, outside, entering or leaving.
class TriggerModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxShapes = 6;

    TriggerModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "TriggerModule"; }
    // Leaves the shapes as they are.
    void ResetToDefaults();
    void CheckConsistency();
    // One step over particles [first, count): tests them against the 3D and 2D colliders of the shapes'
    // game objects, in world space, and reports or kills them by the actions; steps[lane] is each lane's
    // step, which places its previous position.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, const float steps[4]) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kShapeNames[kMaxShapes] = {"collisionShape0", "collisionShape1", "collisionShape2",
                                                            "collisionShape3", "collisionShape4", "collisionShape5"};
        TransferEnabled(transfer);
        for (int i = 0; i < kMaxShapes; ++i)
            transfer.Transfer(collisionShapes[i], kShapeNames[i]);
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferAction(inside, "inside", transfer);
            TransferAction(outside, "outside", transfer);
            TransferAction(enter, "enter", transfer);
            TransferAction(exit, "exit", transfer);
            transfer.Transfer(radiusScale, "radiusScale");
        }
    }

    PPtr<Tessaly::Component> collisionShapes[kMaxShapes];
    TriggerAction inside = kTriggerActionKill;
    TriggerAction outside = kTriggerActionIgnore;
    TriggerAction enter = kTriggerActionIgnore;
    TriggerAction exit = kTriggerActionIgnore;
    // Particle radius as a share of half the particle size.
    float radiusScale = 1;

private:
    template <class TransferFunction>
    static void TransferAction(TriggerAction& action, const char* name, TransferFunction& transfer)
    {
        int32_t stored = action;
        transfer.Transfer(stored, name);
        action = static_cast<TriggerAction>(stored);
    }
};
