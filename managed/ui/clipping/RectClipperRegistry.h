#pragma once
#include "managed/ui/clipping/ClippingRoles.h"
#include "managed/ui/collections/UiIndexedSet.h"

namespace TessalyEngine::UI
{
// The enabled rectangle masks. Main thread.
class RectClipperRegistry : public pravix::Object
{
    PRAVIX_OBJECT(RectClipperRegistry, pravix::Object)
public:
    RectClipperRegistry();

    static RectClipperRegistry* GetInstance();
    static void Register(IRectClipper* clipper);
    static void Unregister(IRectClipper* clipper);
    // By index to the count read again at each step.
    void CullAll();

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_Clippers, pravix::kFieldPrivate, pravix::Ref<UiIndexedSet<pravix::Ref<IRectClipper>>>);

    static inline pravix::Ref<RectClipperRegistry> s_Instance;
};

// Rectangle arithmetic of the clipping.
class ClipRectUtility
{
public:
    ClipRectUtility() = delete;
    // Touching rectangles give a zero-width or zero-height result, disjoint ones the all-zero rectangle.
    static Rect IntersectRects(Rect a, Rect b);
};
} // namespace TessalyEngine::UI
