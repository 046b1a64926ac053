#include "managed/game/world/ParticleProbe.h"

#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"

GAME_CLASS(ParticleProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ParticleProbe::OnParticleCollision(TessalyEngine::GameObject* other)
{
    pravix::String* otherName = TessalyEngine::Object::IsAlive(other) ? other->GetName() : pravix::Literal<"nothing">();
    TessalyEngine::Debug::WriteInfo(
        JoinTexts({GetGameObject()->GetName(), pravix::Literal<": particle collision with ">(), otherName}));
}

void ParticleProbe::OnParticleTrigger()
{
    TessalyEngine::Debug::WriteInfo(
        pravix::String::Concat(GetGameObject()->GetName(), pravix::Literal<": particle trigger">()));
}
} // namespace Game
