#include "managed/game/services/PanelFocus.h"

#include <algorithm>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Time.h"
#include "managed/engine/WWW.h"
#include "managed/game/filters/TvFilterBase.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game::PanelFocus
{
namespace
{
constexpr int32_t kBackControl = 15;
} // namespace

bool Claim(TessalyEngine::Object* panel)
{
    if (PointerPicker::GetFocus() != panel)
        return false;
    PointerPicker::FocusClaimed = true;
    return true;
}

bool BackPressed()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    return device != nullptr && device->ControlByType(kBackControl)->WasPressedThisTick();
}

void EaseScreenFilter(pravix::Ref<TvFilterBase>& filter)
{
    if (!TessalyEngine::Object::IsAlive(filter))
    {
        // A scene without a main camera has no filter to ease.
        if (TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain())
            filter = camera->GetComponent<TvFilterBase>();
        return;
    }
    const float strength = filter->GetStrength();
    filter->SetStrength(strength + (0 - strength) * std::min(1.0f, TessalyEngine::Time::GetDeltaTime()));
}

void RestoreScreenFilter(TvFilterBase* filter)
{
    if (TessalyEngine::Object::IsAlive(filter))
        filter->SetStrength(1.0f);
}

pravix::Routine MakeLabelDownloadRoutine(UILabel* label, pravix::String* address, pravix::String* errorPrefix)
{
    pravix::Ref<UILabel> shown = label;
    pravix::Ref<TessalyEngine::WWW> download = pravix::NewObject<TessalyEngine::WWW>(address);
    while (!download->GetIsDone())
        co_yield nullptr;
    pravix::String* error = download->GetError();
    if (!TessalyEngine::Object::IsAlive(shown))
        co_return;
    shown->SetText(pravix::String::IsNullOrEmpty(error) ? download->GetText()
                                                        : pravix::String::Concat(errorPrefix, error));
}
} // namespace Game::PanelFocus
