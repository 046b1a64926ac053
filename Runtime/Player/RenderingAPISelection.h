#pragma once

// Rendering API codes of the shell.
enum TessalyRenderingAPI
{
    kRenderingAPINone = 0,
    kRenderingAPIOpenGLES2 = 2,
    kRenderingAPIOpenGLES3 = 3,
    kRenderingAPIMetal = 4,
};

// The build settings' graphics-API list as shell codes: looks at no more than `capacity` entries,
// maps 16 to Metal, 11 to OpenGL ES 3, 8 to OpenGL ES 2 and skips the rest; an empty result becomes
// {OpenGL ES 2}. Answers the count written.
int RenderingAPIsFromGraphicsAPIList(const int* graphicsAPIs, int listCount, int capacity, int* out);

// Whether the device can create a context or device of an API; the graphics layers answer.
class RenderingAPIProbe
{
public:
    virtual ~RenderingAPIProbe() = default;
    virtual bool CreateOpenGLESContext(int api) = 0;
    virtual bool CreateMetalDevice() = 0;
};

// The API chosen once at launch: the first of the listed codes the device supports, or none.
class RenderingAPISelection
{
public:
    // A second call reports through the assertion handler and changes nothing.
    void Select(const int* apis, int count, RenderingAPIProbe* probe);
    // Asked before Select it reports, then answers none.
    int Selected() const;

private:
    int m_Selected = kRenderingAPINone;
    bool m_HasSelected = false;
};

// The process's selection (`TessalySelectedRenderingAPI`).
RenderingAPISelection& GetRenderingAPISelection();
