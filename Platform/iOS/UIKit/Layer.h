#pragma once
#include "Platform/iOS/UIKit/Geometry.h"

namespace ios
{
// The content layer behind a view. Layer classes that render (the GLES and Metal layers) derive from
// it; a view chooses its class through View::MakeLayer. Main thread only.
class Layer
{
public:
    Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    virtual ~Layer() = default;

    const Rect& Bounds() const { return m_Bounds; }
    void SetBounds(const Rect& bounds) { m_Bounds = bounds; }

    double ContentsScale() const { return m_ContentsScale; }
    void SetContentsScale(double scale) { m_ContentsScale = scale; }

    bool IsOpaque() const { return m_Opaque; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }

private:
    Rect m_Bounds;
    double m_ContentsScale = 1.0;
    bool m_Opaque = false;
};
} // namespace ios
