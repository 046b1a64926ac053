#pragma once
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/scroll/KiteSpringPanel.h"

namespace Game
{
class KiteScrollView;

// Settles a scrolling list with one of its items (this object's children) in the middle of the scroll
// view's panel: the item nearest the centre once the momentum has run out, or, after a flick past the
// threshold, the neighbour of the one centred last. A panel spring carries the content there.
class KiteCenterScrollViewOnChild : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteCenterScrollViewOnChild, TessalyEngine::PravixBehaviour)
public:
    using CenteredCallback = pravix::Delegate<void(TessalyEngine::GameObject*)>;

    KiteCenterScrollViewOnChild() = default;

    PRAVIX_MESSAGE(void, Start) { CenterNearest(); }
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);

    void CenterNearest();
    void CenterOnItem(TessalyEngine::Transform* item);
    void CenterOnItem(TessalyEngine::Transform* item, TessalyEngine::Vector3 worldCenter);
    // Registered with the scroll view and its bars; centres while enabled.
    void HandleDragFinished();
    TessalyEngine::GameObject* GetCenteredItem() const { return centeredItem.Get(); }

    PRAVIX_FIELD(centeringStrength, pravix::kFieldPublic, float) = 8.0f;
    // Screen pixels a gesture must travel along the scroll direction to step to the neighbouring item;
    // 0 or less never steps.
    PRAVIX_FIELD(flickThreshold, pravix::kFieldPublic, float) = 0.0f;
    pravix::Ref<KiteSpringPanel::Finished> onSpringFinished;
    pravix::Ref<CenteredCallback> onCentered;
    PRAVIX_FIELD(scrollView, pravix::kFieldPublic, pravix::Ref<KiteScrollView>);

private:
    // Finds the scroll view once and registers with it; false when there is none.
    bool FindScrollView();

    pravix::Ref<TessalyEngine::GameObject> centeredItem;
};
} // namespace Game
