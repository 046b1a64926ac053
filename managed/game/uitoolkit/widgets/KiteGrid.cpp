#include "managed/game/uitoolkit/widgets/KiteGrid.h"

#include <algorithm>

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

PRAVIX_DEFINE_ENUM(Game::KiteGrid::Arrangement, "Game.dll", "Game", "KiteGrid/Arrangement")
{
    using Game::KiteGrid;
    c.Literal("Rows", KiteGrid::kRows);
    c.Literal("Columns", KiteGrid::kColumns);
    c.Literal("SnapToCells", KiteGrid::kSnapToCells);
}

PRAVIX_DEFINE_ENUM(Game::KiteGrid::Sorting, "Game.dll", "Game", "KiteGrid/Sorting")
{
    using Game::KiteGrid;
    c.Literal("NoSorting", KiteGrid::kNoSorting);
    c.Literal("ByName", KiteGrid::kByName);
    c.Literal("ByX", KiteGrid::kByX);
    c.Literal("ByY", KiteGrid::kByY);
    c.Literal("CustomSorting", KiteGrid::kCustomSorting);
}

GAME_CLASS(KiteGrid, Game::KiteWidgetContainer)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Grid");
    using Game::KiteGrid;
}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
constexpr float kAnimationStrength = 15.0f;

// NaN orders below every number.
int32_t CompareFloats(float a, float b)
{
    // NaN is the one value unequal to itself.
    if (a != a || b != b)
        return a != a ? (b != b ? 0 : -1) : 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

template <class Compare> void SortList(KiteGrid::TransformList* list, Compare compare)
{
    if (list->Count() < 2)
        return;
    pravix::Ref<Transform>* first = &(*list)[0];
    std::sort(first, first + list->Count(),
              [&](const pravix::Ref<Transform>& a, const pravix::Ref<Transform>& b)
              { return compare(a.Get(), b.Get()) < 0; });
}
} // namespace

int32_t KiteGrid::CompareNames(Transform* a, Transform* b)
{
    return pravix::String::Compare(a->GetGameObject()->GetName(), b->GetGameObject()->GetName());
}

int32_t KiteGrid::CompareX(Transform* a, Transform* b)
{
    return CompareFloats(a->GetLocalPosition().x, b->GetLocalPosition().x);
}

int32_t KiteGrid::CompareY(Transform* a, Transform* b)
{
    return CompareFloats(b->GetLocalPosition().y, a->GetLocalPosition().y);
}

void KiteGrid::Start()
{
    if (!m_Initialized)
        Setup();
    const bool animate = animateSmoothly;
    animateSmoothly = false;
    Arrange();
    animateSmoothly = animate;
    SetEnabled(false);
}

void KiteGrid::Update()
{
    Arrange();
    SetEnabled(false);
}

void KiteGrid::RequestArrange(bool now)
{
    if (!now)
        return;
    repositionNow = true;
    SetEnabled(true);
}

void KiteGrid::Setup()
{
    m_Initialized = true;
    m_Panel = KiteTools::FindComponentUpwards<KitePanel>(GetGameObject());
}

KiteGrid::TransformList* KiteGrid::CollectChildren()
{
    auto* list = pravix::NewObject<TransformList>();
    Transform* grid = GetTransform();
    for (int32_t i = 0; i < grid->GetChildCount(); ++i)
    {
        Transform* child = grid->GetChild(i);
        if (hideInactive && (!TessalyEngine::Object::IsAlive(child) || !child->GetGameObject()->GetActiveInHierarchy()))
            continue;
        list->Add(child);
    }
    if (sorting == kNoSorting || arrangement == kSnapToCells)
        return list;
    if (sorting == kByName)
        SortList(list, &CompareNames);
    else if (sorting == kByX)
        SortList(list, &CompareX);
    else if (sorting == kByY)
        SortList(list, &CompareY);
    else if (onCustomSort != nullptr)
        SortList(list, [this](Transform* a, Transform* b) { return onCustomSort->Invoke(a, b); });
    else
        CustomOrder(list);
    return list;
}

Transform* KiteGrid::ChildAt(int32_t index)
{
    TransformList* children = CollectChildren();
    return index < children->Count() ? (*children)[index].Get() : nullptr;
}

int32_t KiteGrid::IndexOfChild(Transform* child)
{
    return CollectChildren()->IndexOf(child);
}

void KiteGrid::AdoptChild(Transform* child)
{
    if (child == nullptr)
        return;
    child->SetParent(GetTransform(), true);
    PlaceChildren(CollectChildren());
}

bool KiteGrid::ReleaseChild(Transform* child)
{
    TransformList* children = CollectChildren();
    const int32_t index = children->IndexOf(child);
    if (index < 0)
        return false;
    children->RemoveAt(index);
    PlaceChildren(children);
    return true;
}

void KiteGrid::PlaceChildren(TransformList* children)
{
    repositionNow = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    const bool playing = TessalyEngine::Application::GetIsPlaying();
    for (int32_t i = 0; i < children->Count(); ++i)
    {
        Transform* child = (*children)[i].Get();
        Vector3 position = child->GetLocalPosition();
        if (arrangement == kSnapToCells)
        {
            if (cellWidth > 0.0f)
                position.x = static_cast<float>(Mathf::RoundToInteger(position.x / cellWidth)) * cellWidth;
            if (cellHeight > 0.0f)
                position.y = static_cast<float>(Mathf::RoundToInteger(position.y / cellHeight)) * cellHeight;
        }
        else if (arrangement == kRows)
        {
            position = Vector3(static_cast<float>(x) * cellWidth, -static_cast<float>(y) * cellHeight, position.z);
        }
        else
        {
            position = Vector3(static_cast<float>(y) * cellWidth, -static_cast<float>(x) * cellHeight, position.z);
        }
        if (animateSmoothly && playing &&
            Vector3::SquaredLength(Vector3::Sub(child->GetLocalPosition(), position)) >= 0.0001f)
        {
            KiteSpringPosition* spring =
                KiteSpringPosition::Begin(child->GetGameObject(), position, kAnimationStrength);
            spring->unscaledTime = true;
            spring->refreshScrollView = true;
        }
        else
        {
            child->SetLocalPosition(position);
        }
        maxX = Mathf::MaxOf(maxX, x);
        maxY = Mathf::MaxOf(maxY, y);
        if (++x >= maxPerLine && maxPerLine > 0)
        {
            x = 0;
            ++y;
        }
    }
    if (pivot == KitePivot::kTopLeft)
        return;
    // The block grows right and down from the origin, so its pivot's share of the height is counted
    // from the top: a bottom pivot lifts the block by its full height.
    const Vector2 offset = KiteMath::PivotOffset(pivot);
    const bool rows = arrangement == kRows;
    const float fx = Mathf::Interpolate(0.0f, static_cast<float>(rows ? maxX : maxY) * cellWidth, offset.x);
    const float fy = Mathf::Interpolate(0.0f, -static_cast<float>(rows ? maxY : maxX) * cellHeight, 1.0f - offset.y);
    Transform* grid = GetTransform();
    for (int32_t i = 0; i < grid->GetChildCount(); ++i)
    {
        Transform* child = grid->GetChild(i);
        if (KiteSpringPosition* spring = child->GetComponent<KiteSpringPosition>())
        {
            spring->target.x -= fx;
            spring->target.y -= fy;
        }
        else
        {
            const Vector3 position = child->GetLocalPosition();
            child->SetLocalPosition(Vector3(position.x - fx, position.y - fy, position.z));
        }
    }
}

void KiteGrid::Arrange()
{
    if (TessalyEngine::Application::GetIsPlaying() && !m_Initialized && KiteTools::GetActive(GetGameObject()))
        Setup();
    if (sorted)
    {
        sorted = false;
        if (sorting == kNoSorting)
            sorting = kByName;
    }
    PlaceChildren(CollectChildren());
    if (keepWithinPanel)
        KeepInPanel();
    if (onReposition != nullptr)
        onReposition->Invoke();
}

void KiteGrid::KeepInPanel()
{
    if (!TessalyEngine::Object::IsAlive(m_Panel.Get()))
        return;
    m_Panel->ConstrainTarget(GetTransform(), true);
    if (KiteScrollView* view = m_Panel->GetGameObject()->GetComponent<KiteScrollView>())
        view->UpdateScrollBars(true);
}
} // namespace Game
