#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"

// A small managed class written the way managed code is written here: an interface, a class with
// fields, a constructor, a virtual method, an iterator method and an event, and a subclass that
// overrides. The registration tables sit in SampleUnit.cpp.
namespace Game
{
class IDamageable : public pravix::Interface
{
    PRAVIX_INTERFACE(IDamageable)

    // Returns the health left.
    virtual int32_t TakeDamage(int32_t amount) = 0;
};

class Unit : public pravix::Object, public IDamageable
{
    PRAVIX_OBJECT(Unit, pravix::Object)

public:
    using DiedHandler = pravix::Delegate<void(Unit*)>;

    Unit();

    virtual pravix::String* Describe();
    int32_t TakeDamage(int32_t amount) override;
    float Heal(float amount, bool allowOvercharge);
    // Walks one step per MoveNext; the step count is kept in the coroutine frame.
    pravix::Routine Patrol(int32_t steps);

    // The Died event.
    void AddDied(DiedHandler* handler) { died = DiedHandler::Combine(died, handler); }
    void RemoveDied(DiedHandler* handler) { died = DiedHandler::Remove(died, handler); }

    int32_t health;
    float speed;
    pravix::Ref<pravix::String> displayName;
    int32_t stepsWalked;
    pravix::Ref<DiedHandler> died;

    static constexpr int32_t kMaxHealth = 100;
};

class Archer : public Unit
{
    PRAVIX_OBJECT(Archer, Unit)

public:
    Archer();

    pravix::String* Describe() override;

    int32_t arrows;
};
} // namespace Game
