#include "Classes/Services/WebViewController.h"

#include "Runtime/GameCode/PlayerPause.h"

WebViewController::WebViewController()
    : m_WebViewFrame(ios::MakeRect(0, 16, 320, 432)), m_CloseButtonFrame(ios::MakeRect(0, 448, 320, 32)),
      m_CloseButtonTitle("Close")
{
    m_webView.SetScalesPageToFit(true);
    m_webView.SetDelegate(this);
}

WebViewController::~WebViewController()
{
    m_webView.SetDelegate(nullptr);
}

void WebViewController::Load(const std::string& url)
{
    m_Shown = true;
    m_webView.LoadRequest(url);
}

void WebViewController::Action()
{
    m_Shown = false;
    SetPlayerPause(kPlayerRunning, true);
}

void WebViewController::WebViewDidFailLoadWithError(ios::WebView& webView, const ios::MediaError& error)
{
    webView.LoadHTMLString("<html><center><font size=+5 color='red'>An error occurred:<br>" +
                           error.localizedDescription + "</font></center></html>");
}
