#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"

namespace Game
{
// Scales its object; with updateTable the table above it lays out again after each step.
class KiteTweenScale
    : public KiteTweenProperty<KiteTweenScale, TessalyEngine::Vector3, KiteTweenActions::kCurrentValueAndAssume>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenScale, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenScale() = default;

    TessalyEngine::Vector3 GetValue();
    void SetValue(TessalyEngine::Vector3 value);
    [[deprecated("Use 'value' instead")]] TessalyEngine::Vector3 GetScale() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetScale(TessalyEngine::Vector3 value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, TessalyEngine::Vector3) = TessalyEngine::Vector3::OneVector();
    PRAVIX_FIELD(to, pravix::kFieldPublic, TessalyEngine::Vector3) = TessalyEngine::Vector3::OneVector();
    PRAVIX_FIELD(updateTable, pravix::kFieldPublic, bool) = false;

protected:
    void Apply(float factor, bool finished) override;

private:
    pravix::Ref<KiteTable> m_Table;
};
} // namespace Game
