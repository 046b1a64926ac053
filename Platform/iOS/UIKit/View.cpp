#include "Platform/iOS/UIKit/View.h"

#include <algorithm>

#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/UIKit/ViewController.h"
#include "Platform/iOS/UIKit/Window.h"

namespace ios
{
namespace
{
bool g_AnimationsEnabled = true;

// Views waiting for the layout pass of the next run-loop turn; the pass runs once however many ask.
struct PendingLayout
{
    std::vector<std::weak_ptr<View>> views;
    bool scheduled = false;
};

PendingLayout& Pending()
{
    static PendingLayout pending;
    return pending;
}

void RunPendingLayout()
{
    auto views = std::move(Pending().views);
    Pending().views.clear();
    Pending().scheduled = false;
    for (auto& weak : views)
    {
        if (auto view = weak.lock())
            view->LayoutIfNeeded();
    }
}
} // namespace

View::View(const Rect& frame) : m_Frame(frame) {}

View::~View()
{
    for (auto& subview : m_Subviews)
        subview->m_Superview = nullptr;
}

void View::SetFrame(const Rect& frame)
{
    const Size oldSize{m_Frame.width, m_Frame.height};
    m_Frame = frame;
    if (SameSize(oldSize, {frame.width, frame.height}))
        return;
    SyncLayerBounds();
    ResizeSubviews(oldSize);
    SetNeedsLayout();
}

void View::SetBounds(const Rect& bounds)
{
    const double cx = m_Frame.x + m_Frame.width / 2.0;
    const double cy = m_Frame.y + m_Frame.height / 2.0;
    SetFrame(MakeRect(cx - bounds.width / 2.0, cy - bounds.height / 2.0, bounds.width, bounds.height));
}

Layer& View::GetLayer()
{
    if (!m_Layer)
    {
        m_Layer = MakeLayer();
        if (!m_Layer)
            m_Layer = std::make_unique<Layer>();
        m_Layer->SetContentsScale(m_ContentScaleFactor);
        SyncLayerBounds();
    }
    return *m_Layer;
}

std::unique_ptr<Layer> View::MakeLayer() const
{
    return std::make_unique<Layer>();
}

void View::SetContentScaleFactor(double scale)
{
    m_ContentScaleFactor = scale;
    GetLayer().SetContentsScale(scale);
}

void View::SyncLayerBounds()
{
    if (m_Layer)
        m_Layer->SetBounds(Bounds());
}

void View::AddSubview(const std::shared_ptr<View>& view)
{
    if (!view || view.get() == this)
        return;
    // Re-adding moves the view to the front, as the platform does.
    std::shared_ptr<View> keep = view;
    keep->RemoveFromSuperview();
    keep->m_Superview = this;
    m_Subviews.push_back(std::move(keep));
    SetNeedsLayout();
}

void View::RemoveFromSuperview()
{
    View* parent = m_Superview;
    if (!parent)
        return;
    m_Superview = nullptr;
    auto& siblings = parent->m_Subviews;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& v) { return v.get() == this; });
    if (it != siblings.end())
        siblings.erase(it);
}

void View::BringSubviewToFront(View* view)
{
    auto it = std::find_if(m_Subviews.begin(), m_Subviews.end(), [view](const auto& v) { return v.get() == view; });
    if (it == m_Subviews.end())
        return;
    std::rotate(it, it + 1, m_Subviews.end());
}

Window* View::GetWindow()
{
    View* root = this;
    while (root->m_Superview)
        root = root->m_Superview;
    return dynamic_cast<Window*>(root);
}

void View::ResizeSubviews(Size oldSize)
{
    if (!m_AutoresizesSubviews)
        return;
    const double dw = m_Frame.width - oldSize.width;
    const double dh = m_Frame.height - oldSize.height;
    for (auto& subview : m_Subviews)
    {
        Rect frame = subview->m_Frame;
        if (subview->m_AutoresizingMask & kViewAutoresizingFlexibleWidth)
            frame.width += dw;
        if (subview->m_AutoresizingMask & kViewAutoresizingFlexibleHeight)
            frame.height += dh;
        subview->SetFrame(frame);
    }
}

void View::SetNeedsLayout()
{
    if (m_NeedsLayout)
        return;
    m_NeedsLayout = true;
    PendingLayout& pending = Pending();
    pending.views.push_back(weak_from_this());
    if (!pending.scheduled)
    {
        pending.scheduled = true;
        RunLoop::Main().PerformOnNextTurn(&RunPendingLayout);
    }
}

void View::LayoutIfNeeded()
{
    if (m_NeedsLayout)
    {
        m_NeedsLayout = false;
        if (m_ViewController)
            m_ViewController->ViewWillLayoutSubviews();
        LayoutSubviews();
        if (m_ViewController)
            m_ViewController->ViewDidLayoutSubviews();
    }
    // Copied: a layout may add or remove subviews.
    const auto subviews = m_Subviews;
    for (auto& subview : subviews)
        subview->LayoutIfNeeded();
}

void View::TouchesBegan(const TouchSet& touches, const TouchEvent& event)
{
    if (m_Superview)
        m_Superview->TouchesBegan(touches, event);
}

void View::TouchesMoved(const TouchSet& touches, const TouchEvent& event)
{
    if (m_Superview)
        m_Superview->TouchesMoved(touches, event);
}

void View::TouchesEnded(const TouchSet& touches, const TouchEvent& event)
{
    if (m_Superview)
        m_Superview->TouchesEnded(touches, event);
}

void View::TouchesCancelled(const TouchSet& touches, const TouchEvent& event)
{
    if (m_Superview)
        m_Superview->TouchesCancelled(touches, event);
}

void View::SetAnimationsEnabled(bool enabled)
{
    g_AnimationsEnabled = enabled;
}

bool View::AreAnimationsEnabled()
{
    return g_AnimationsEnabled;
}
} // namespace ios
