#pragma once
#include "managed/engine/Attributes.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

namespace Game
{
// The editor actions a property tween carries beyond copying the current value into `from` or `to`.
enum class KiteTweenActions
{
    kCurrentValue,
    // Also assuming the value of `from` or `to`, with captions on all four.
    kCurrentValueAndAssume,
};

// The tween of one property. Self reads and writes the property as a Value through its own GetValue and
// SetValue, keeps `from` and `to` as Stored values (its static ToStored and FromStored convert where the two
// differ) and turns the factor into a value in its own Apply. Shared here: the start helper, copying the
// current value into `from` or `to`, and assuming either. No managed class of its own: each member's
// managed base stays KiteTweenBase.
template <class Self, class Value, KiteTweenActions Actions, class Stored = Value>
class KiteTweenProperty : public KiteTweenBase
{
    static constexpr bool kAssumes = Actions == KiteTweenActions::kCurrentValueAndAssume;

public:
    KiteTweenProperty() = default;
    explicit KiteTweenProperty(pravix::NoInitTag tag) : KiteTweenBase(tag) {}

    // Tweens the object's value from where it stands to `value`.
    static Self* StartOn(TessalyEngine::GameObject* gameObject, float duration, Value value)
    {
        Self* tween = KiteTweenBase::StartOn<Self>(gameObject, duration);
        if (tween != nullptr)
            tween->Aim(Self::ToStored(tween->GetValue()), Self::ToStored(value), duration);
        return tween;
    }

    void SetFromToCurrent() override { Me().from = Self::ToStored(Me().GetValue()); }
    void SetToToCurrent() override { Me().to = Self::ToStored(Me().GetValue()); }
    void AssumeFrom() requires kAssumes { Me().SetValue(Self::FromStored(Me().from)); }
    void AssumeTo() requires kAssumes { Me().SetValue(Self::FromStored(Me().to)); }

    // The four captioned editor actions, for the member's registration table.
    template <class Builder> static void DescribeEditorActions(Builder& c) requires kAssumes
    {
        c.Method("SetFromToCurrent", &Self::SetFromToCurrent);
        c.template Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'From' to current value");
        c.Method("SetToToCurrent", &Self::SetToToCurrent);
        c.template Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'To' to current value");
        c.Method("AssumeFrom", &Self::AssumeFrom);
        c.template Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'From'");
        c.Method("AssumeTo", &Self::AssumeTo);
        c.template Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'To'");
    }

    static Stored ToStored(Value value) { return value; }
    static Value FromStored(Stored value) { return value; }

protected:
    // A start helper's last step: the two ends, and for a duration of 0 or less the end at once.
    void Aim(Stored start, Stored end, float startDuration)
    {
        Me().from = start;
        Me().to = end;
        EndAtOnceWhenInstant(startDuration);
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace Game
