#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/scroll/KiteCenterScrollViewOnChild.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

GAME_CLASS(KiteDragScrollView, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Drag Scroll View");
    using Game::KiteDragScrollView;
}

namespace Game
{
using TessalyEngine::Object;

void KiteDragScrollView::LocateScrollView()
{
    KiteScrollView* found = KiteTools::FindComponentUpwards<KiteScrollView>(GetGameObject());
    if (scrollView == nullptr)
    {
        scrollView = found;
        m_FoundAutomatically = true;
    }
    else if (m_FoundAutomatically && !Object::AreSame(scrollView.Get(), found))
    {
        scrollView = found;
    }
    else
    {
        m_FoundAutomatically = Object::AreSame(scrollView.Get(), found);
    }
    m_PressedScrollView = scrollView;
}

void KiteDragScrollView::OnEnable()
{
    m_Transform = GetTransform();
    if (scrollView == nullptr && draggablePanel != nullptr)
    {
        scrollView = draggablePanel;
        draggablePanel = nullptr;
    }
    if (m_Started && (m_FoundAutomatically || m_PressedScrollView == nullptr))
        LocateScrollView();
}

void KiteDragScrollView::Start()
{
    m_Started = true;
    LocateScrollView();
}

void KiteDragScrollView::OnDisable()
{
    // A centring component settles the content itself when the press ends.
    if (m_PressedScrollView == nullptr ||
        m_PressedScrollView->GetGameObject()->GetComponentInChildren<KiteCenterScrollViewOnChild>() != nullptr)
        return;
    m_PressedScrollView->HandlePress(false);
    m_PressedScrollView = nullptr;
}

bool KiteDragScrollView::Relays()
{
    return Object::IsAlive(scrollView.Get()) && GetEnabled() && KiteTools::GetActive(GetGameObject());
}

void KiteDragScrollView::OnPress(bool pressed)
{
    if (m_FoundAutomatically && !Object::AreSame(m_PressedScrollView.Get(), scrollView.Get()))
    {
        m_PressedScrollView = scrollView;
        m_FoundAutomatically = false;
    }
    if (!Relays())
        return;
    scrollView->HandlePress(pressed);
    if (!pressed && m_FoundAutomatically)
    {
        scrollView = KiteTools::FindComponentUpwards<KiteScrollView>(GetGameObject());
        m_PressedScrollView = scrollView;
    }
}

void KiteDragScrollView::OnDrag(TessalyEngine::Vector2)
{
    if (Relays())
        scrollView->HandleDrag();
}

void KiteDragScrollView::OnScroll(float delta)
{
    if (Relays())
        scrollView->HandleScroll(delta);
}

void KiteDragScrollView::OnPan(TessalyEngine::Vector2 delta)
{
    if (Relays())
        scrollView->HandlePan(delta);
}
} // namespace Game
