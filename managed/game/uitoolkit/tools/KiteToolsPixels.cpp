#include "Platform/Pravix/Object.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteAnchor.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
void KiteTools::SnapHierarchyToPixels(TessalyEngine::Transform* transform)
{
    if (transform == nullptr)
        pravix::ThrowNullReference();
    if (KiteWidget* widget = transform->GetComponent<KiteWidget>())
        widget->MakePixelPerfect();
    // Anchors and roots place themselves.
    if (transform->GetComponent<KiteAnchor>() == nullptr && transform->GetComponent<KiteRoot>() == nullptr)
    {
        transform->SetLocalPosition(RoundVector(transform->GetLocalPosition()));
        transform->SetLocalScale(RoundVector(transform->GetLocalScale()));
    }
    const int32_t count = transform->GetChildCount();
    for (int32_t i = 0; i < count; i++)
        SnapHierarchyToPixels(transform->GetChild(i));
}
} // namespace Game
