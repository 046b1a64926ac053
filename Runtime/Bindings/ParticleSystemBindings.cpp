#include "Runtime/Bindings/ParticleSystemBindings.h"

#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

void ParticleSystemSetGravityModifier(pravix::Object* self, float value)
{
    NativeObjectOrThrow<ParticleSystem>(&self);
    // The update jobs read the modifier: the change waits until none runs.
    GetParticleSystemManager().SyncJobs(true);
    NativeObjectOrThrow<ParticleSystem>(&self)->SetGravityModifier(value);
}
