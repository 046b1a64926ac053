#include "Classes/Input/ActivityIndicator.h"

#include "Platform/iOS/UIKit/Screen.h"

namespace activityindicator
{
std::shared_ptr<ActivityIndicator> s_Indicator;

// The system's sizes: the large style (0) is 37 points wide, the others 20.
double SideForStyle(int style)
{
    return style == 0 ? 37.0 : 20.0;
}
} // namespace activityindicator

ActivityIndicator::ActivityIndicator(int style)
    : View(ios::Rect{0.0, 0.0, activityindicator::SideForStyle(style), activityindicator::SideForStyle(style)}),
      m_Style(style)
{
}

ActivityIndicator* ActivityIndicator::Instance()
{
    return activityindicator::s_Indicator.get();
}

void ActivityIndicator::show(const std::shared_ptr<ios::View>& parent)
{
    _parent = parent;
    if (_parent)
        _parent->AddSubview(activityindicator::s_Indicator);
    startAnimating();
    LayoutSubviews();
}

void ActivityIndicator::LayoutSubviews()
{
    if (!_parent)
        return;
    const ios::Rect bounds = _parent->Bounds();
    const ios::Rect frame = Frame();
    SetFrame(ios::Rect{bounds.width / 2.0 - frame.width / 2.0, bounds.height / 2.0 - frame.height / 2.0, frame.width,
                       frame.height});
}

void ShowActivityIndicator(ios::View* parent, int style)
{
    if (activityindicator::s_Indicator || style < 0)
        return;
    activityindicator::s_Indicator = std::make_shared<ActivityIndicator>(style);
    activityindicator::s_Indicator->SetContentScaleFactor(ios::Screen::Main()->Scale());
    // The indicator keeps its parent; a parent that no one owns is only joined.
    std::shared_ptr<ios::View> owned = parent != nullptr ? parent->weak_from_this().lock() : nullptr;
    if (owned)
        activityindicator::s_Indicator->show(owned);
    else
    {
        if (parent != nullptr)
            parent->AddSubview(activityindicator::s_Indicator);
        activityindicator::s_Indicator->startAnimating();
    }
}

void HideActivityIndicator()
{
    if (!activityindicator::s_Indicator)
        return;
    activityindicator::s_Indicator->stopAnimating();
    activityindicator::s_Indicator->RemoveFromSuperview();
    activityindicator::s_Indicator.reset();
}
