#include "Runtime/GfxDevice/RenderingAPISelection.h"

#include "Runtime/Core/Logging/LogAssert.h"

namespace renderingapiselectiondetail
{
const char* const kShellRenderingFile = "Classes/TessalyAppController+Rendering";
constexpr int kSelectedTwiceLine = 134;
constexpr int kAskedBeforeSelectLine = 140;

bool TryAPI(TessalyRenderingAPI api, RenderingAPIProbe* probe)
{
    if (probe == nullptr)
        return false;
    switch (api)
    {
    case kRenderingAPIOpenGLES2:
    case kRenderingAPIOpenGLES3:
        return probe->CreateOpenGLESContext(api);
    case kRenderingAPIMetal:
        return probe->CreateMetalDevice();
    default:
        return false;
    }
}
} // namespace renderingapiselectiondetail

int RenderingAPIsFromGraphicsAPIList(const int* graphicsAPIs, int listCount, int capacity, TessalyRenderingAPI* out)
{
    int count = 0;
    const int looked = listCount < capacity ? listCount : capacity;
    for (int i = 0; i < looked; i++)
    {
        switch (graphicsAPIs[i])
        {
        case kGfxRendererMetal:
            out[count++] = kRenderingAPIMetal;
            break;
        case kGfxRendererOpenGLES3x:
            out[count++] = kRenderingAPIOpenGLES3;
            break;
        case kGfxRendererOpenGLES20:
            out[count++] = kRenderingAPIOpenGLES2;
            break;
        default:
            break;
        }
    }
    if (count == 0 && capacity > 0)
    {
        out[0] = kRenderingAPIOpenGLES2;
        count = 1;
    }
    return count;
}

void RenderingAPISelection::Select(const TessalyRenderingAPI* apis, int count, RenderingAPIProbe* probe)
{
    if (m_HasSelected)
    {
        ReportMessage("[TessalyAppController selectRenderingApi] called twice", 0,
                      renderingapiselectiondetail::kShellRenderingFile, renderingapiselectiondetail::kSelectedTwiceLine,
                      kLogAssert, 0);
        return;
    }
    m_HasSelected = true;
    m_Selected = kRenderingAPINone;
    for (int i = 0; i < count; i++)
    {
        if (renderingapiselectiondetail::TryAPI(apis[i], probe))
        {
            m_Selected = apis[i];
            return;
        }
    }
}

TessalyRenderingAPI RenderingAPISelection::Selected() const
{
    if (m_Selected == kRenderingAPINone)
    {
        ReportMessage("[TessalyAppController renderingAPI] called before [TessalyAppController selectRenderingApi]", 0,
                      renderingapiselectiondetail::kShellRenderingFile,
                      renderingapiselectiondetail::kAskedBeforeSelectLine, kLogAssert, 0);
    }
    return m_Selected;
}

RenderingAPISelection& GetRenderingAPISelection()
{
    static RenderingAPISelection selection;
    return selection;
}
