#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The build settings' graphics-API list (renderer ids) as shell codes: looks at no more than
// `capacity` entries, maps Metal, OpenGL ES 3 and OpenGL ES 2 and skips the rest; an empty result
// becomes {OpenGL ES 2}. Answers the count written.
int RenderingAPIsFromGraphicsAPIList(const int* graphicsAPIs, int listCount, int capacity, TessalyRenderingAPI* out);

// Whether the device can create a context or device of an API; the graphics layers answer.
class RenderingAPIProbe
{
public:
    virtual ~RenderingAPIProbe() = default;
    virtual bool CreateOpenGLESContext(TessalyRenderingAPI api) = 0;
    virtual bool CreateMetalDevice() = 0;
};

// The API chosen once at launch: the first of the listed codes the device supports, or none.
class RenderingAPISelection
{
public:
    // A second call reports through the assertion handler and changes nothing.
    void Select(const TessalyRenderingAPI* apis, int count, RenderingAPIProbe* probe);
    // The shell's `renderingAPI`: asked before Select it reports, then answers none.
    TessalyRenderingAPI Selected() const;
    // What the device layer reads: none before the choice, without a report.
    TessalyRenderingAPI Current() const { return m_Selected; }

private:
    TessalyRenderingAPI m_Selected = kRenderingAPINone;
    bool m_HasSelected = false;
};

// The process's selection (`TessalySelectedRenderingAPI`): the shell selects into it at launch, and
// the device creation, the backends and the shell's display code read it.
RenderingAPISelection& GetRenderingAPISelection();
