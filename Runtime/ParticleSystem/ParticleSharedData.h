#pragma once
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/ParticleSystem/Modules/TrailModule.h"
#include "Runtime/ParticleSystem/Modules/UVModule.h"

// What a geometry job reads and may still hold after its system is destroyed: the particles and the
// modules the renderer evaluates. The buffer's reference count counts the holders of the whole block;
// the system holds the first reference, and whichever holder drops the last one frees it.
struct ParticleSharedData
{
    ParticleBuffer particles;
    InitialModule initial;
    SizeModule size;
    RotationModule rotation;
    ColorModule color;
    UVModule uv;
    SizeBySpeedModule sizeBySpeed;
    RotationBySpeedModule rotationBySpeed;
    ColorBySpeedModule colorBySpeed;
    TrailModule trail;

    void AddReference() { particles.AddReference(); }
    // Any thread; the data may be gone when it returns.
    void DropReference()
    {
        if (particles.DropReference())
            delete this;
    }
};
