#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// The progress counter, the current stage's shown value and the counter gain a score of 100 brings,
// written each time the panel is enabled. Main thread only.
class ProgressPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ProgressPanel, TessalyEngine::PravixBehaviour)
public:
    ProgressPanel() = default;

    static constexpr pravix::TextConstant<"{0:N1}"> NumberFormat{};

    PRAVIX_MESSAGE(void, OnEnable);

    PRAVIX_FIELD(counterLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(stageValueLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(estimateLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
};
} // namespace Game
