#pragma once

class RenderTexture;

// The image-filter chain that runs now, process-wide: while a filter draws, a blit into the chain's final
// target keeps testing against the depth of the chain's source. Main thread.
struct ImageFilterChain
{
    bool filterRunning = false;
    RenderTexture* source = nullptr;
    RenderTexture* finalTarget = nullptr;

    static ImageFilterChain& Current();
};

// One chain's values for its duration; the enclosing chain's come back at the end, so that a filter may
// render a camera with filters of its own.
class ImageFilterChainScope
{
public:
    ImageFilterChainScope(RenderTexture* source, RenderTexture* finalTarget);
    ~ImageFilterChainScope();
    ImageFilterChainScope(const ImageFilterChainScope&) = delete;
    ImageFilterChainScope& operator=(const ImageFilterChainScope&) = delete;

private:
    ImageFilterChain m_Saved;
};
