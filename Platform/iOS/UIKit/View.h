#pragma once
#include <memory>
#include <vector>

#include "Platform/iOS/UIKit/Geometry.h"
#include "Platform/iOS/UIKit/Layer.h"
#include "Platform/iOS/UIKit/Touch.h"

namespace ios
{
class ViewController;
class Window;

enum ViewAutoresizing : unsigned
{
    kViewAutoresizingNone = 0,
    kViewAutoresizingFlexibleWidth = 1u << 1,
    kViewAutoresizingFlexibleHeight = 1u << 4,
};

// The accessibility trait of a view whose touches go straight to it.
constexpr unsigned long long kAccessibilityTraitAllowsDirectInteraction = 1ull << 13;

// A rectangle of the view tree with its content layer. Views are shared (the way references to them
// are counted on the device): a superview keeps its subviews, a subview only knows its superview.
// Touches reach a view as touches of that view (its own points); by default a view hands them on to
// its superview, the next responder. Layout is deferred: SetNeedsLayout asks for LayoutSubviews on the next turn of the
// main run loop, or earlier through LayoutIfNeeded. Main thread only.
class View : public std::enable_shared_from_this<View>, public TouchResponder
{
public:
    explicit View(const Rect& frame = {});
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    Rect Frame() const { return m_Frame; }
    void SetFrame(const Rect& frame);
    Rect Bounds() const { return MakeRect(0.0, 0.0, m_Frame.width, m_Frame.height); }
    // Sets the size about the view's centre, as the platform does.
    void SetBounds(const Rect& bounds);
    const AffineTransform& Transform() const { return m_Transform; }
    void SetTransform(const AffineTransform& transform) { m_Transform = transform; }

    // The content layer, made on first use from the class MakeLayer chooses.
    Layer& GetLayer();
    double ContentScaleFactor() const { return m_ContentScaleFactor; }
    void SetContentScaleFactor(double scale);

    View* Superview() const { return m_Superview; }
    const std::vector<std::shared_ptr<View>>& Subviews() const { return m_Subviews; }
    void AddSubview(const std::shared_ptr<View>& view);
    void RemoveFromSuperview();
    void BringSubviewToFront(View* view);
    // The window at the root of this view's tree, or null.
    Window* GetWindow();

    unsigned AutoresizingMask() const { return m_AutoresizingMask; }
    void SetAutoresizingMask(unsigned mask) { m_AutoresizingMask = mask; }
    bool AutoresizesSubviews() const { return m_AutoresizesSubviews; }
    void SetAutoresizesSubviews(bool on) { m_AutoresizesSubviews = on; }

    void SetNeedsLayout();
    void LayoutIfNeeded();
    virtual void LayoutSubviews() {}

    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouchEnabled; }
    void SetMultipleTouchEnabled(bool on) { m_MultipleTouchEnabled = on; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    void SetExclusiveTouch(bool on) { m_ExclusiveTouch = on; }
    bool IsAccessibilityElement() const { return m_AccessibilityElement; }
    void SetIsAccessibilityElement(bool on) { m_AccessibilityElement = on; }
    unsigned long long AccessibilityTraits() const { return m_AccessibilityTraits; }
    void SetAccessibilityTraits(unsigned long long traits) { m_AccessibilityTraits = traits; }

    // Touch handlers: by default a view hands its touches on to its superview (the next responder).
    virtual void TouchesBegan(const TouchSet& touches, const TouchEvent& event) override;
    virtual void TouchesMoved(const TouchSet& touches, const TouchEvent& event) override;
    virtual void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;
    virtual void TouchesCancelled(const TouchSet& touches, const TouchEvent& event) override;

    // The process-wide animation switch; nothing here animates, callers only set and read it.
    static void SetAnimationsEnabled(bool enabled);
    static bool AreAnimationsEnabled();

protected:
    // The layer class: a plain layer unless a subclass renders.
    virtual std::unique_ptr<Layer> MakeLayer() const;

private:
    friend class ViewController;

    void ResizeSubviews(Size oldSize);
    void SyncLayerBounds();

    Rect m_Frame;
    AffineTransform m_Transform;
    std::unique_ptr<Layer> m_Layer;
    double m_ContentScaleFactor = 1.0;
    View* m_Superview = nullptr;
    // The controller whose view this is; it hears about every layout pass.
    ViewController* m_ViewController = nullptr;
    std::vector<std::shared_ptr<View>> m_Subviews;
    unsigned m_AutoresizingMask = kViewAutoresizingNone;
    bool m_AutoresizesSubviews = true;
    bool m_NeedsLayout = false;
    bool m_Hidden = false;
    bool m_MultipleTouchEnabled = false;
    bool m_ExclusiveTouch = false;
    bool m_AccessibilityElement = false;
    unsigned long long m_AccessibilityTraits = 0;
};
} // namespace ios
