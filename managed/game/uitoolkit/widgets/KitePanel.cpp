#include "managed/game/uitoolkit/widgets/KitePanel.h"

#include <cmath>

#include "managed/game/core/GameClass.h"

GAME_CLASS(KitePanel, Game::KiteRect) {}

namespace Game
{
void KitePanel::SetDepth(int32_t depth)
{
    if (m_Depth == depth)
        return;
    m_Depth = depth;
    SortList();
}

void KitePanel::SetAlpha(float alpha)
{
    m_Alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

bool KitePanel::IsVisible(TessalyEngine::Vector3 worldPoint)
{
    if (m_Alpha < 0.001f)
        return false;
    if (!HasClipping())
        return true;
    const TessalyEngine::Vector3 local = GetCachedTransform()->InverseTransformPoint(worldPoint);
    return std::fabs(local.x - clipRegion.x) <= clipRegion.z * 0.5f &&
           std::fabs(local.y - clipRegion.y) <= clipRegion.w * 0.5f;
}

KitePanel* KitePanel::GetParentPanel()
{
    TessalyEngine::Transform* parent = GetCachedTransform()->GetParent();
    return parent == nullptr ? nullptr : Find(parent);
}

KitePanel* KitePanel::Find(TessalyEngine::Transform* transform)
{
    for (TessalyEngine::Transform* t = transform; t != nullptr; t = t->GetParent())
    {
        if (auto* panel = t->GetComponent<KitePanel>())
            return panel;
    }
    return nullptr;
}

int32_t KitePanel::CompareByDepth(pravix::Ref<KitePanel> a, pravix::Ref<KitePanel> b)
{
    return a->m_Depth < b->m_Depth ? -1 : (a->m_Depth > b->m_Depth ? 1 : 0);
}

void KitePanel::OnEnable()
{
    if (!list)
        list = pravix::New<GameGenericList<pravix::Ref<KitePanel>>>();
    list->Add(this);
    SortList();
}

void KitePanel::OnDisable()
{
    if (list)
        list->Remove(this);
}

void KitePanel::SortList()
{
    static pravix::Ref<GameGenericListComparison<pravix::Ref<KitePanel>>> comparison =
        GameGenericListComparison<pravix::Ref<KitePanel>>::Create(&KitePanel::CompareByDepth);
    if (list)
        list->Sort(comparison);
}
} // namespace Game
