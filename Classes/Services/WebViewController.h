#pragma once
#include <string>

#include "Platform/iOS/Services/WebView.h"
#include "Platform/iOS/UIKit/Geometry.h"

// A web page over the game with a Close button under it; closing it lets the player run again.
// Main thread only.
class WebViewController : public ios::WebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    // Shows the overlay and loads the page at the address.
    void Load(const std::string& url);
    // The Close button's action.
    void Action();

    void WebViewDidFailLoadWithError(ios::WebView& webView, const ios::MediaError& error) override;

    ios::WebView& WebView() { return m_webView; }
    bool IsShown() const { return m_Shown; }
    const ios::Rect& WebViewFrame() const { return m_WebViewFrame; }
    const ios::Rect& CloseButtonFrame() const { return m_CloseButtonFrame; }
    const std::string& CloseButtonTitle() const { return m_CloseButtonTitle; }

private:
    ios::WebView m_webView;
    ios::Rect m_WebViewFrame;
    ios::Rect m_CloseButtonFrame;
    std::string m_CloseButtonTitle;
    bool m_Shown = false;
};
