#include "Runtime/Camera/Rendering/ImageFilterChain.h"

ImageFilterChain& ImageFilterChain::Current()
{
    static ImageFilterChain s_Chain;
    return s_Chain;
}

ImageFilterChainScope::ImageFilterChainScope(RenderTexture* source, RenderTexture* finalTarget)
    : m_Saved(ImageFilterChain::Current())
{
    ImageFilterChain::Current() = ImageFilterChain{false, source, finalTarget};
}

ImageFilterChainScope::~ImageFilterChainScope()
{
    ImageFilterChain::Current() = m_Saved;
}
