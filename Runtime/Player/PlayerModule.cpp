#include "Runtime/Player/PlayerModule.h"

#include "Runtime/AssetBundles/AdvertisingIdProvider.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/CursorManager.h"
#include "Runtime/Player/PlayerBindingPlatform.h"
#include "Runtime/Player/PlayerLoadFailures.h"
#include "Runtime/Player/PlayerResourceWorkers.h"
#include "Runtime/Player/PlayerSceneLoading.h"
#include "Runtime/Player/RenderingAPISelection.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"

namespace playermoduledetail
{
class SettingsDisplaySurfaces : public DisplaySurfaceSettings
{
public:
    bool HasQualitySettings() const override { return GetQualitySettings() != nullptr; }
    int QualityAntiAliasing() const override { return GetQualitySettings()->GetCurrent().antiAliasing; }
    bool DisableDepthAndStencilBuffers() const override
    {
        const PlayerSettings* settings = GetPlayerSettings();
        return settings != nullptr && settings->disableDepthAndStencilBuffers;
    }
};

int SelectedRenderingAPI()
{
    return GetRenderingAPISelection().Selected();
}

const SettingsDisplaySurfaces s_DisplaySurfaces;
} // namespace playermoduledetail

void RegisterPlayerModule()
{
    SetDisplaySurfaceSettings(&playermoduledetail::s_DisplaySurfaces);
    RegisterSelectedRenderingAPIQuery(&playermoduledetail::SelectedRenderingAPI);
    RegisterPlayerSceneLoading();
    RegisterPlayerLoadFailureChecks();
    RegisterPlayerBindingPlatform();
    SetAdvertisingIdSource(AdvertisingIdSource{&GetAdvertisingIdentifier, &IsAdvertisingTrackingEnabled});
    RegisterPlayerResourceWorkers();
    PlayerSettings::SetDefaultCursorHandler(&SetDefaultCursor);
}
