#include "Platform/iOS/Services/WebView.h"

#include <memory>

#include "Platform/iOS/RunLoop.h"

namespace ios
{
void WebView::LoadRequest(const std::string& /*url*/)
{
    const unsigned generation = ++m_LoadGeneration;
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidStartLoad(*this);
    RunLoop::Main().PerformOnNextTurn(
        [this, generation, alive = std::weak_ptr<int>(m_Alive)]
        {
            // A newer load replaces this one.
            if (alive.expired() || generation != m_LoadGeneration || m_Delegate == nullptr)
                return;
            MediaError error;
            error.code = kErrorNoWebEngine;
            error.localizedDescription = "This machine has no web engine to show the page.";
            m_Delegate->WebViewDidFailLoadWithError(*this, error);
        });
}

void WebView::LoadHTMLString(const std::string& html)
{
    ++m_LoadGeneration;
    m_ShownHTML = html;
}
} // namespace ios
