#include "Runtime/Player/PlayerModule.h"

#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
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

const SettingsDisplaySurfaces s_DisplaySurfaces;
} // namespace playermoduledetail

void RegisterPlayerModule()
{
    SetDisplaySurfaceSettings(&playermoduledetail::s_DisplaySurfaces);
}
