#include "Runtime/Animation/Animation.h"

#include <algorithm>
#include <limits>

#include "Runtime/Animation/AnimationBindingKeyTable.h"
#include "Runtime/Animation/AnimationBlend.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationClock.h"
#include "Runtime/Animation/AnimationCurveBinding.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationStateWeights.h"
#include "Runtime/Animation/AnimationUpdateLists.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Transform/RendererVisibility.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// A fade this short is no fade.
constexpr float kImmediateFade = 0.001f;
// Awake modes under which a component that plays automatically starts its default clip.
constexpr int kPlayOnAwakeModes = 0x1 | 0x4 | 0x8;

bool StopsState(AnimationPlayMode mode, const AnimationState& state, const AnimationState& target)
{
    return (mode & kPlayStopAll) != 0 || state.GetLayer() == target.GetLayer();
}

// Layer descending, then name descending, bytewise; a name that extends another comes first.
bool PlaysBefore(const AnimationState* a, const AnimationState* b)
{
    if (a->GetLayer() != b->GetLayer())
        return a->GetLayer() > b->GetLayer();
    return a->GetName() > b->GetName();
}
} // namespace

ClassTypeRecord Animation::s_TypeRecord;

void Animation::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Animation>(&Behaviour::s_TypeRecord, kClassID, "Animation", "", false);
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

Animation::Animation(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

Animation::~Animation()
{
    ForgetCullingRenderers();
    DeleteStates();
}

void Animation::DeleteStates()
{
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_Queue.clear();
    m_ActiveCache.Reset();
}

void Animation::CleanupBeforeDestroy()
{
    ForgetCullingRenderers();
    // On the main thread: a state leaving its clip edits the clip's list of states, which the clip's own
    // clean-up walks; the destructor may run on the batch-delete thread.
    DeleteStates();
    GetAnimationFrameList().Remove(*this);
    GetAnimationFixedList().Remove(*this);
    Behaviour::CleanupBeforeDestroy();
}

void Animation::AwakeAfterLoad(AwakeMode awakeMode)
{
    Behaviour::AwakeAfterLoad(awakeMode);
    ForgetCullingRenderers();
    if (m_CullingType == kCullingBasedOnRenderers && !m_States.empty())
        CollectCullingRenderers();
    GameObject* gameObject = GetGameObjectPtr();
    if ((awakeMode & kPlayOnAwakeModes) != 0 && m_PlayAutomatically && gameObject != nullptr &&
        gameObject->IsActiveInHierarchy())
        PlayDefaultAnimation(kPlayStopAll);
}

void Animation::OnDeactivate(DeactivateOperation operation)
{
    Behaviour::OnDeactivate(operation);
    for (AnimationState* state : m_States)
        state->Stop();
    m_Queue.clear();
    m_BoundCurves.clear();
    m_Dirty |= AnimationState::kDirtyRebind;
}

void Animation::RegisterWithManagers()
{
    UnregisterFromManagers();
    GameObject* gameObject = GetGameObjectPtr();
    const bool mayAnimate = m_Visible || m_CullingType == kCullingAlwaysAnimate;
    if (!GetEnabled() || !mayAnimate || gameObject == nullptr || !gameObject->IsActiveInHierarchy() || m_States.empty())
        return;
    (m_AnimatePhysics ? GetAnimationFixedList() : GetAnimationFrameList()).Add(*this);
}

void Animation::UnregisterFromManagers()
{
    GetAnimationFrameList().Remove(*this);
    GetAnimationFixedList().Remove(*this);
}

void Animation::SetAnimatePhysics(bool physics)
{
    m_AnimatePhysics = physics;
    if (IsActiveAndEnabled())
        RegisterWithManagers();
}

void Animation::SetClip(AnimationClip* clip)
{
    m_Animation = PPtr<AnimationClip>(clip);
}

void Animation::AddClip(AnimationClip* clip)
{
    m_Animations.push_back(PPtr<AnimationClip>(clip));
    DeleteStates();
}

void Animation::BuildAnimationStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    DeleteStates();
    m_States.reserve(m_Animations.size());
    const double now = AnimationCurrentTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference;
        if (clip == nullptr)
            continue;
        if (!clip->IsLegacy())
        {
            const std::string message =
                FormatToString("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.",
                               clip->GetName(), GetName());
            ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
            continue;
        }
        AnimationState* state = new AnimationState();
        state->Init(clip->GetName(), clip, clip->m_WrapMode != 0 ? clip->m_WrapMode : m_WrapMode, false, now);
        m_States.push_back(state);
    }
    if (m_CullingType == kCullingBasedOnRenderers)
        CollectCullingRenderers();
    m_Dirty |= AnimationState::kDirtyRebind;
    if (IsActiveAndEnabled())
        RegisterWithManagers();
}

void Animation::SetCullingType(AnimationCullingType type)
{
    m_CullingType = type;
    ForgetCullingRenderers();
    if (type == kCullingBasedOnRenderers && !m_States.empty())
        CollectCullingRenderers();
    if (IsActiveAndEnabled())
        RegisterWithManagers();
}

void Animation::CollectCullingRenderers()
{
    ForgetCullingRenderers();
    RendererVisibility* visibility = GetRendererVisibility();
    GameObject* gameObject = GetGameObjectPtr();
    Transform* root = gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
    if (visibility == nullptr || root == nullptr)
        return;
    const ClassTypeRecord& rendererType = *visibility->GetRendererType();
    // Hierarchy order, without recursion: hierarchies may be deeper than the stack.
    std::vector<Transform*> pending{root};
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        const GameObject& owner = transform->GetGameObject();
        for (size_t i = 0; i < owner.GetComponentCount(); ++i)
        {
            Tessaly::Component& renderer = owner.GetComponentAtIndex(i);
            if (::IsDerivedFrom(*renderer.GetTypeRecord(), rendererType) &&
                Object::AddEvent(&renderer, &Animation::OnRendererEvent, this))
                m_CullingRenderers.push_back(&renderer);
        }
        const dynamic_array<Transform*>& children = transform->GetChildren();
        for (size_t i = children.size(); i-- > 0;)
            pending.push_back(children[i]);
    }
    m_Visible = AnyCullingRendererVisible();
}

bool Animation::AnyCullingRendererVisible() const
{
    RendererVisibility* visibility = GetRendererVisibility();
    return visibility != nullptr &&
           std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(),
                       [visibility](Tessaly::Component* renderer) { return visibility->IsVisible(*renderer); });
}

void Animation::ForgetCullingRenderers()
{
    for (Tessaly::Component* renderer : m_CullingRenderers)
        Object::RemoveEvent(renderer, &Animation::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

void Animation::OnRendererEvent(void* userData, Object* renderer, ObjectEventKind kind)
{
    Animation& animation = *static_cast<Animation*>(userData);
    std::vector<Tessaly::Component*>& renderers = animation.m_CullingRenderers;
    switch (kind)
    {
    case kObjectEventBecameVisible:
        animation.SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        animation.SetVisible(animation.AnyCullingRendererVisible());
        break;
    case kObjectEventDestroy:
        renderers.erase(std::remove(renderers.begin(), renderers.end(), renderer), renderers.end());
        break;
    default:
        break;
    }
}

void Animation::SetVisible(bool visible)
{
    if (m_Visible == visible)
        return;
    m_Visible = visible;
    if (!IsActiveAndEnabled())
        return;
    const bool wasListed = GetAnimationFrameList().Contains(*this) || GetAnimationFixedList().Contains(*this);
    RegisterWithManagers();
    const bool listed = GetAnimationFrameList().Contains(*this) || GetAnimationFixedList().Contains(*this);
    // Back in view: the component catches up in this frame, not the next.
    if (listed && !wasListed)
        UpdateAnimation(AnimationCurrentTime());
}

bool Animation::OwnsState(const AnimationState& state) const
{
    return std::find(m_States.begin(), m_States.end(), &state) != m_States.end();
}

AnimationState* Animation::FindStateOfClip(const AnimationClip& clip) const
{
    for (AnimationState* state : m_States)
        if (state->GetClip() == &clip)
            return state;
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& name)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    BuildAnimationStates();
    if (index < 0 || size_t(index) >= m_States.size())
        return nullptr;
    return m_States[size_t(index)];
}

int32_t Animation::GetStateCount()
{
    BuildAnimationStates();
    return int32_t(m_States.size());
}

bool Animation::IsPlaying() const
{
    return std::any_of(m_States.begin(), m_States.end(),
                       [](const AnimationState* state) { return state->HasFlag(AnimationState::kEnabled); });
}

bool Animation::IsPlaying(const std::string& name)
{
    BuildAnimationStates();
    return std::any_of(m_States.begin(), m_States.end(),
                       [&name](const AnimationState* state)
                       {
                           const bool named = state->GetName() == name || (state->HasFlag(AnimationState::kIsClone) &&
                                                                           state->GetParentName() == name);
                           return named && state->HasFlag(AnimationState::kEnabled);
                       });
}

bool Animation::Play(const std::string& name, AnimationPlayMode mode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        const std::string message = FormatToString(
            "The animation state %s could not be played because it couldn't be found!\nPlease attach an animation "
            "clip with the name '%s' or call this function only for existing animations.",
            name.c_str(), name.c_str());
        ErrorStringObject(message.c_str(), GetInstanceID());
        return true;
    }
    if (mode == kPlayQueued)
        QueueCrossFade(*state, kPlayStopSameLayer, 0);
    else
        CrossFade(*state, 0, mode, true);
    return true;
}

bool Animation::PlayDefaultAnimation(AnimationPlayMode mode)
{
    AnimationClip* clip = m_Animation;
    if (clip == nullptr)
        return false;
    BuildAnimationStates();
    AnimationState* state = FindStateOfClip(*clip);
    if (state == nullptr)
    {
        ReportMessage("Default clip could not be found in attached animations list.", 0, __FILE__, __LINE__,
                      kLogMessage, GetInstanceID());
        return false;
    }
    if (mode == kPlayQueued)
        QueueCrossFade(*state, kPlayStopSameLayer, 0);
    else
        CrossFade(*state, 0, mode, true);
    return true;
}

void Animation::ReportNotAttached(const AnimationState& state) const
{
    const std::string message = FormatToString(
        "The animation state %s could not be played because it is not attached to the animation component!\nYou "
        "have to provide an animation state that is attached to the same animation component.",
        state.GetName().c_str());
    ErrorStringObject(message.c_str(), GetInstanceID());
}

void Animation::CrossFade(AnimationState& target, float fade, AnimationPlayMode mode, bool clearQueue)
{
    const bool immediate = fade <= kImmediateFade;
    bool found = false;
    for (AnimationState* state : m_States)
    {
        if (!StopsState(mode, *state, target))
            continue;
        if (state == &target)
        {
            found = true;
            state->SetEnabled(true, AnimationCurrentTime());
            if (immediate)
            {
                state->SetWeight(1);
                state->CancelFade();
            }
            else
                state->StartFade(false, 1, fade);
            state->SetFadeLength(fade);
        }
        else if (immediate)
        {
            state->Stop();
            state->SetWeight(0);
        }
        else
            state->StartFade(true, 0, fade);
    }
    if (clearQueue)
    {
        auto cleared = std::remove_if(m_Queue.begin(), m_Queue.end(),
                                      [&](const QueuedPlay& play)
                                      {
                                          if (!StopsState(mode, *play.state, target))
                                              return false;
                                          play.state->Stop();
                                          play.state->MarkCleanupClone();
                                          play.state->MarkDestroyPending();
                                          return true;
                                      });
        m_Queue.erase(cleared, m_Queue.end());
    }
    if (!found)
        ReportNotAttached(target);
}

AnimationState* Animation::QueueCrossFade(AnimationState& state, AnimationPlayMode mode, float fade)
{
    BuildAnimationStates();
    if (!OwnsState(state))
    {
        ReportNotAttached(state);
        return nullptr;
    }
    AnimationState* clone = new AnimationState();
    clone->InitQueuedClone(state, AnimationCurrentTime());
    clone->MarkCleanupClone();
    m_States.push_back(clone);
    m_Dirty |= AnimationState::kDirtyResort;
    m_Queue.push_back(QueuedPlay{mode, fade, clone});
    return clone;
}

float Animation::RemainingTimeOfLayer(int32_t layer) const
{
    float remaining = 0;
    for (const AnimationState* state : m_States)
    {
        if (state->GetLayer() != layer || !state->HasFlag(AnimationState::kEnabled))
            continue;
        const int32_t wrap = state->GetWrapMode();
        const float left = wrap == AnimationState::kWrapDefault || wrap == AnimationState::kWrapOnce
                               ? float(state->GetLength() - state->GetTime())
                               : std::numeric_limits<float>::infinity();
        remaining = std::max(remaining, left);
    }
    return remaining;
}

bool Animation::ProcessQueue()
{
    bool started = false;
    bool cached = false;
    int32_t cachedLayer = 0;
    float cachedRemaining = 0;
    for (size_t i = 0; i < m_Queue.size();)
    {
        const QueuedPlay play = m_Queue[i];
        const int32_t layer = play.state->GetLayer();
        if (!cached || cachedLayer != layer)
        {
            cachedRemaining = RemainingTimeOfLayer(layer);
            cachedLayer = layer;
            cached = true;
        }
        if (play.fade < cachedRemaining)
        {
            ++i;
            continue;
        }
        m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
        CrossFade(*play.state, play.fade, play.mode, false);
        cached = false;
        started = true;
    }
    return started;
}

void Animation::UpdateAnimation(double time)
{
    dynamic_array<AnimationState*> stopped(kMemTempAlloc);
    bool somethingPlays = false;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        // A clone that stopped in the last update goes now.
        if (state->HasFlag(AnimationState::kDestroyPending))
        {
            m_States.erase(m_States.begin() + std::ptrdiff_t(i));
            delete state;
            m_Dirty |= AnimationState::kDirtyResort;
            m_ActiveCache.Reset();
            continue;
        }
        if (state->HasFlag(AnimationState::kEnabled) && state->UpdateTime(time, this) &&
            !state->HasFlag(AnimationState::kDestroyPending))
            stopped.push_back(state);
        somethingPlays = somethingPlays || state->TakesPart();
        m_Dirty |= state->GetDirty();
        state->ClearDirty(AnimationState::kDirtyRebind | AnimationState::kDirtyResort);
        ++i;
    }
    const bool queuedStart = ProcessQueue();
    if (!somethingPlays && !queuedStart && stopped.empty())
        return;

    dynamic_array<AnimationState::FinalPose> saved(kMemTempAlloc);
    for (AnimationState* state : stopped)
        saved.push_back(state->BeginFinalPoseSample());
    SampleInternal();
    for (size_t i = 0; i < stopped.size(); ++i)
        stopped[i]->EndFinalPoseSample(saved[i]);
}

void Animation::Sample()
{
    bool somethingPlays = false;
    for (AnimationState* state : m_States)
    {
        m_Dirty |= state->GetDirty();
        state->ClearDirty(AnimationState::kDirtyRebind | AnimationState::kDirtyResort);
        somethingPlays = somethingPlays || state->TakesPart();
    }
    if (somethingPlays)
        SampleInternal();
}

void Animation::SortStates()
{
    std::stable_sort(m_States.begin(), m_States.end(), PlaysBefore);
    m_Dirty &= ~AnimationState::kDirtyResort;
    m_ActiveCache.Reset();
}

void Animation::SampleInternal()
{
    if (!BoundTargetsAreAlive(m_BoundCurves))
    {
        m_BoundCurves.clear();
        m_Dirty |= AnimationState::kDirtyRebind;
    }
    if ((m_Dirty & AnimationState::kDirtyRebind) != 0)
        RebindCurves();
    if ((m_Dirty & AnimationState::kDirtyResort) != 0)
        SortStates();
    if (m_BoundCurves.empty())
        return;
    if (m_ActiveCache.Build(m_States.data(), m_States.size(), m_BoundCurves.size()) &&
        m_ActiveCache.GetStateCount() > 0)
        BlendCachedAnimationStates(m_ActiveCache, m_BoundCurves);
    else
        BlendAnimationStates(m_States.data(), m_States.size(), m_BoundCurves);
    m_AnimatedTransforms.SendChanges(m_AnimatePhysics);
}

void Animation::RebindCurves()
{
    AnimationBindingKeyTable table;
    for (AnimationState* state : m_States)
        if (AnimationClip* clip = state->GetClip())
            table.RegisterClipCurves(*clip);
    GameObject* gameObject = GetGameObjectPtr();
    Transform* root = gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
    if (root != nullptr)
    {
        BindAnimationCurves(*root, table, m_BoundCurves);
        for (AnimationState* state : m_States)
            state->AssignCurves(table);
        m_AnimatedTransforms.Collect(*root, m_BoundCurves);
    }
    m_ActiveCache.Reset();
    m_Dirty &= ~AnimationState::kDirtyRebind;
}

template <class TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kVersion);
    Behaviour::Transfer(transfer);
    int32_t cullingType = m_CullingType;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(2))
        {
            bool onlyIfVisible = false;
            transfer.Transfer(onlyIfVisible, "m_AnimateOnlyIfVisible");
            cullingType = onlyIfVisible ? kCullingBasedOnRenderers : kCullingAlwaysAnimate;
        }
    }
    transfer.Transfer(m_Animation, "m_Animation");
    transfer.Transfer(m_Animations, "m_Animations");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically");
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    transfer.Transfer(cullingType, "m_CullingType");
    // Older culling by bounds reads as culling by the renderers.
    m_CullingType = cullingType == 2 || cullingType == 3 ? kCullingBasedOnRenderers : AnimationCullingType(cullingType);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Animation)
