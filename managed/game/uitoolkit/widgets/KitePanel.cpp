#include "managed/game/uitoolkit/widgets/KitePanel.h"

#include <cmath>

#include "managed/engine/Screen.h"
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
    const TessalyEngine::Vector4 region = GetFinalClipRegion();
    return std::fabs(local.x - region.x) <= region.z * 0.5f && std::fabs(local.y - region.y) <= region.w * 0.5f;
}

void KitePanel::SetClipRegion(TessalyEngine::Vector4 region)
{
    if (std::fabs(region.x - m_ClipRegion.x) < 0.001f && std::fabs(region.y - m_ClipRegion.y) < 0.001f &&
        std::fabs(region.z - m_ClipRegion.z) < 0.001f && std::fabs(region.w - m_ClipRegion.w) < 0.001f)
        return;
    m_ClipRegion = region;
}

TessalyEngine::Vector4 KitePanel::GetFinalClipRegion() const
{
    return TessalyEngine::Vector4(m_ClipRegion.x + m_ClipOffset.x, m_ClipRegion.y + m_ClipOffset.y, m_ClipRegion.z,
                                  m_ClipRegion.w);
}

int32_t KitePanel::GetClipCount()
{
    int32_t count = 0;
    for (KitePanel* panel = this; panel != nullptr; panel = panel->GetParentPanel())
    {
        if (panel->HasClipping())
            ++count;
    }
    return count;
}

TessalyEngine::Vector4 KitePanel::GetDrawCallClipRange()
{
    constexpr float kSmallestHalfSize = 0.0001f;
    if (clipping == kNoClipping)
        return TessalyEngine::Vector4(0.0f, 0.0f, static_cast<float>(TessalyEngine::Screen::GetWidth()) * 0.5f,
                                      static_cast<float>(TessalyEngine::Screen::GetHeight()) * 0.5f);
    const TessalyEngine::Vector4 region = GetFinalClipRegion();
    return TessalyEngine::Vector4(region.x, region.y, std::fmax(region.z * 0.5f, kSmallestHalfSize),
                                  std::fmax(region.w * 0.5f, kSmallestHalfSize));
}

pravix::Array<TessalyEngine::Vector3>* KitePanel::GetLocalCorners()
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    if (clipping != kNoClipping)
    {
        const TessalyEngine::Vector4 region = GetFinalClipRegion();
        x0 = region.x - region.z * 0.5f;
        y0 = region.y - region.w * 0.5f;
        x1 = x0 + region.z;
        y1 = y0 + region.w;
    }
    else
    {
        x1 = static_cast<float>(TessalyEngine::Screen::GetWidth()) * 0.5f;
        y1 = static_cast<float>(TessalyEngine::Screen::GetHeight()) * 0.5f;
        x0 = -x1;
        y0 = -y1;
    }
    return pravix::Array<TessalyEngine::Vector3>::From(
        {TessalyEngine::Vector3(x0, y0, 0.0f), TessalyEngine::Vector3(x0, y1, 0.0f),
         TessalyEngine::Vector3(x1, y1, 0.0f), TessalyEngine::Vector3(x1, y0, 0.0f)});
}

void KitePanel::ApplyAnchoredEdges(float left, float bottom, float right, float top)
{
    const TessalyEngine::Vector3 position = GetCachedTransform()->GetLocalPosition();
    SetClipRegion(TessalyEngine::Vector4((left + right) * 0.5f - position.x - m_ClipOffset.x,
                                         (bottom + top) * 0.5f - position.y - m_ClipOffset.y, right - left,
                                         top - bottom));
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
