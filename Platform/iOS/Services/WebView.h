#pragma once
#include <memory>
#include <string>

#include "Platform/iOS/Services/MediaAsset.h"

namespace ios
{
class WebView;

class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    virtual void WebViewDidStartLoad(WebView& /*webView*/) {}
    virtual void WebViewDidFinishLoad(WebView& /*webView*/) {}
    virtual void WebViewDidFailLoadWithError(WebView& /*webView*/, const MediaError& /*error*/) {}
};

// A view that shows web content. This machine has no web engine: a URL load fails (on a later turn of
// the main run loop) with the error that says so; HTML text is kept as the page shown. Main thread only.
class WebView
{
public:
    // Not owned; must outlive the loads it hears of.
    void SetDelegate(WebViewDelegate* delegate) { m_Delegate = delegate; }
    void SetScalesPageToFit(bool scales) { m_ScalesPageToFit = scales; }
    bool ScalesPageToFit() const { return m_ScalesPageToFit; }

    void LoadRequest(const std::string& url);
    void LoadHTMLString(const std::string& html);
    // What the view shows now.
    const std::string& ShownHTML() const { return m_ShownHTML; }

    static constexpr int kErrorNoWebEngine = -1002;

private:
    WebViewDelegate* m_Delegate = nullptr;
    bool m_ScalesPageToFit = false;
    std::string m_ShownHTML;
    unsigned m_LoadGeneration = 0;
    // Gone with the view, so a load that ends later finds no view to tell.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};
} // namespace ios
