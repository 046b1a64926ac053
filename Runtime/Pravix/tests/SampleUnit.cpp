#include "Runtime/Pravix/tests/SampleUnit.h"

#include <string>

PRAVIX_DEFINE_CLASS(Game::IDamageable, void, "Game.dll", "Game", "IDamageable")
{
    c.Method("TakeDamage", &Game::IDamageable::TakeDamage);
}

PRAVIX_DEFINE_CLASS(Game::Unit, pravix::Object, "Game.dll", "Game", "Unit")
{
    c.Implements<Game::IDamageable>();
    c.Field("health", &Game::Unit::health);
    c.Field("speed", &Game::Unit::speed);
    c.Field("displayName", &Game::Unit::displayName);
    c.Field("stepsWalked", &Game::Unit::stepsWalked, pravix::kFieldPrivate);
    c.Field("died", &Game::Unit::died, pravix::kFieldPrivate | pravix::kFieldNotSerialized);
    c.Method("Describe", &Game::Unit::Describe, pravix::kMethodVirtual);
    c.Method("TakeDamage", &Game::Unit::TakeDamage, pravix::kMethodVirtual);
    c.Method("Heal", &Game::Unit::Heal);
    c.Method("Patrol", &Game::Unit::Patrol);
    c.Method("add_Died", &Game::Unit::AddDied);
    c.Method("remove_Died", &Game::Unit::RemoveDied);
}

PRAVIX_DEFINE_CLASS(Game::Archer, Game::Unit, "Game.dll", "Game", "Archer")
{
    c.Field("arrows", &Game::Archer::arrows);
    c.Method("Describe", &Game::Archer::Describe, pravix::kMethodVirtual);
}

namespace Game
{
Unit::Unit() : health(kMaxHealth), speed(2.5f), displayName(pravix::Str("Unit")), stepsWalked(0) {}

pravix::String* Unit::Describe()
{
    PRAVIX_FRAME("Game.Unit", "Describe");
    return pravix::String::Concat(displayName, pravix::Str(" (unit)"));
}

int32_t Unit::TakeDamage(int32_t amount)
{
    PRAVIX_FRAME("Game.Unit", "TakeDamage");
    if (amount < 0)
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str("Damage cannot be negative.")));
    const bool wasAlive = health > 0;
    health = amount >= health ? 0 : health - amount;
    if (wasAlive && health == 0 && died)
        died->Invoke(this);
    return health;
}

float Unit::Heal(float amount, bool allowOvercharge)
{
    const float limit = allowOvercharge ? kMaxHealth * 1.5f : static_cast<float>(kMaxHealth);
    const float healed = static_cast<float>(health) + amount;
    health = static_cast<int32_t>(healed > limit ? limit : healed);
    return static_cast<float>(health);
}

pravix::Routine Unit::Patrol(int32_t steps)
{
    for (int32_t step = 0; step < steps; step++)
    {
        stepsWalked++;
        co_yield nullptr;
    }
}

Archer::Archer() : arrows(12)
{
    displayName = pravix::Str("Archer");
}

pravix::String* Archer::Describe()
{
    return pravix::String::Concat(displayName, pravix::Str(" with arrows"));
}
} // namespace Game
