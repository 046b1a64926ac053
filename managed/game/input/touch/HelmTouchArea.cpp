#include "managed/game/input/touch/HelmTouchArea.h"

#include "managed/game/input/touch/HelmTouchManager.h"
#include "managed/game/input/touch/HelmTouchSwipe.h"
#include "managed/game/input/touch/HelmTouchTrack.h"
#include "managed/game/input/ui/HelmUtility.h"

namespace Game
{
template <class Self> void HelmTouchArea<Self>::ConfigureControl()
{
    m_WorldActiveArea = HelmTouchManager::RectToWorld(ActiveArea(), AreaUnit());
}

template <class Self> void HelmTouchArea<Self>::DrawGizmos()
{
    HelmUtility::GizmoRect(m_WorldActiveArea, TessalyEngine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
}

template class HelmTouchArea<HelmTouchSwipe>;
template class HelmTouchArea<HelmTouchTrack>;
} // namespace Game
