#include "Runtime/Player/RenderingAPISelection.h"

#include "Runtime/Core/Logging/LogAssert.h"

namespace renderingapiselectiondetail
{
const char* const kShellRenderingFile = "Classes/TessalyAppController+Rendering";
constexpr int kSelectedTwiceLine = 134;
constexpr int kAskedBeforeSelectLine = 140;

bool TryAPI(int api, RenderingAPIProbe* probe)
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

int RenderingAPIsFromGraphicsAPIList(const int* graphicsAPIs, int listCount, int capacity, int* out)
{
    int count = 0;
    const int looked = listCount < capacity ? listCount : capacity;
    for (int i = 0; i < looked; i++)
    {
        switch (graphicsAPIs[i])
        {
        case 16:
            out[count++] = kRenderingAPIMetal;
            break;
        case 11:
            out[count++] = kRenderingAPIOpenGLES3;
            break;
        case 8:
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

void RenderingAPISelection::Select(const int* apis, int count, RenderingAPIProbe* probe)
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

int RenderingAPISelection::Selected() const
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
