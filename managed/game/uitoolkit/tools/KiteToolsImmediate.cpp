#include "managed/engine/LayerMask.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/ToolkitText.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
// In front of every panel a game would make.
constexpr int32_t kImmediatePanelDepth = 100000;
} // namespace

pravix::Object* KiteTools::LiveImmediateWidget(pravix::String* id)
{
    pravix::Ref<KiteWidget> stored;
    if (s_ImmediateWidgets == nullptr || !s_ImmediateWidgets->TryGetValue(id, stored) ||
        !TessalyEngine::Object::IsAlive(stored.Get()))
        return nullptr;
    return stored.Get();
}

void KiteTools::StoreImmediateWidget(pravix::String* id, KiteWidget* widget)
{
    if (s_ImmediateWidgets == nullptr)
        s_ImmediateWidgets = pravix::New<WidgetStore>();
    s_ImmediateWidgets->Set(id, widget);
}

TessalyEngine::GameObject* KiteTools::ImmediateRootObject()
{
    if (TessalyEngine::Object::IsAlive(s_ImmediatePanel.Get()))
        return s_ImmediateRoot.Get();
    UICamera* found = nullptr;
    for (int32_t i = 0; UICamera::eventCameras != nullptr && i < UICamera::eventCameras->count; ++i)
    {
        UICamera* entry = UICamera::eventCameras->GetAt(i).Get();
        if (!TessalyEngine::Object::IsAlive(entry))
            continue;
        UICamera* camera = UICamera::FindCameraForLayer(entry->GetGameObject()->GetLayer());
        if (TessalyEngine::Object::IsAlive(camera) && camera->GetCachedCamera()->GetOrthographic())
        {
            found = entry;
            break;
        }
    }
    s_ImmediatePanel = found == nullptr
                           ? CreateUiRoot(false, TessalyEngine::LayerMask::NameToLayer(pravix::Str(kToolkitPrefix)))
                           : AddChild<KitePanel>(found->GetGameObject());
    s_ImmediatePanel->SetDepth(kImmediatePanelDepth);
    s_ImmediateRoot = s_ImmediatePanel->GetGameObject();
    s_ImmediateRoot->SetName(pravix::Str(ToolkitText::ImmediateRootName));
    return s_ImmediateRoot.Get();
}
} // namespace Game
