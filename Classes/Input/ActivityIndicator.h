#pragma once
#include <memory>

#include "Platform/iOS/UIKit/View.h"

// The spinning loading indicator over the splash screen: one for the process at most, centred in
// its parent. Main thread only.
class ActivityIndicator : public ios::View
{
public:
    explicit ActivityIndicator(int style);

    static ActivityIndicator* Instance();

    int Style() const { return m_Style; }
    bool IsAnimating() const { return m_Animating; }
    void startAnimating() { m_Animating = true; }
    void stopAnimating() { m_Animating = false; }
    // Keeps the parent, joins it and starts spinning.
    void show(const std::shared_ptr<ios::View>& parent);
    void LayoutSubviews() override;

private:
    std::shared_ptr<ios::View> _parent;
    int m_Style;
    bool m_Animating = false;
};

// Nothing for a negative style or while an indicator exists. The shell passes the information
// dictionary's "Tessaly_LoadingActivityIndicatorStyle".
void ShowActivityIndicator(ios::View* parent, int style);
void HideActivityIndicator();
