#pragma once
#include <cstdint>

#include "Platform/PhysX/QueryHit.h"

namespace physx
{
// Receives a query's results: the blocking hit, and the touches through a buffer that the query hands
// on each time it is full and once more at the end with the rest.
template <class Hit> class PxHitCallback
{
public:
    PxHitCallback(Hit* touchBuffer, uint32_t touchCapacity) : touches(touchBuffer), maxNbTouches(touchCapacity) {}
    virtual ~PxHitCallback() = default;

    // Returns whether the query should go on.
    virtual bool ProcessTouches(const Hit* buffer, uint32_t count) = 0;
    virtual void FinalizeQuery() {}

    bool HasAnyHits() const { return hasBlock || nbTouches > 0; }

    Hit block;
    bool hasBlock = false;
    Hit* touches;
    uint32_t maxNbTouches;
    // Touches in the buffer after the query: those of the last batch.
    uint32_t nbTouches = 0;
};

// Keeps the blocking hit and the first touches that fit; a full buffer ends the query.
template <class Hit> class HitBuffer : public PxHitCallback<Hit>
{
public:
    HitBuffer(Hit* touchBuffer = nullptr, uint32_t touchCapacity = 0) : PxHitCallback<Hit>(touchBuffer, touchCapacity)
    {
    }
    bool ProcessTouches(const Hit*, uint32_t) override { return false; }
};
} // namespace physx
