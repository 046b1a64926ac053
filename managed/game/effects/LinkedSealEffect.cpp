#include "managed/game/effects/LinkedSealEffect.h"

#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectSeal.h"
#include "managed/game/effects/LinkedSealAEffect.h"
#include "managed/game/effects/LinkedSealBEffect.h"
#include "managed/game/effects/LinkedSealCEffect.h"
#include "managed/game/effects/LinkedSealDEffect.h"

namespace Game
{
namespace
{
// The partner role each seal ends.
template <class Seal> struct SealPartner;
template <> struct SealPartner<LinkedSealAEffect>
{
    using Type = EffectRoles::SealPartnerA;
};
template <> struct SealPartner<LinkedSealBEffect>
{
    using Type = EffectRoles::SealPartnerB;
};
template <> struct SealPartner<LinkedSealCEffect>
{
    using Type = EffectRoles::SealPartnerC;
};
template <> struct SealPartner<LinkedSealDEffect>
{
    using Type = EffectRoles::SealPartnerD;
};
} // namespace

template <class Self> pravix::Routine LinkedSealEffect<Self>::EndRoutine()
{
    co_yield MakeSealPartnerEndRoutine<typename SealPartner<Self>::Type>(this);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}

template class LinkedSealEffect<LinkedSealAEffect>;
template class LinkedSealEffect<LinkedSealBEffect>;
template class LinkedSealEffect<LinkedSealCEffect>;
template class LinkedSealEffect<LinkedSealDEffect>;
} // namespace Game
