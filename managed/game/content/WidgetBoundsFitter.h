#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Fits its own widget to the box of the widgets below a target, widened by four margins, from its start
// on every frame. A target that is its own object or one above it cannot be fitted: the fitter logs it and
// leaves its widget alone. Main thread only.
class WidgetBoundsFitter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WidgetBoundsFitter, TessalyEngine::PravixBehaviour)
public:
    WidgetBoundsFitter() = default;

    static constexpr pravix::TextConstant<"WidgetBoundsFitter: the target is the fitter itself"> OwnTargetError{};
    static constexpr pravix::TextConstant<"WidgetBoundsFitter: the target holds the fitter"> AncestorTargetError{};
    // Sent to the fitter's object and everything below it after each fit.
    static constexpr pravix::TextConstant<"OnBoundsFitted"> FittedMessage{};

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    void Fit();

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(left, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(right, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(bottom, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(top, pravix::kFieldPublic, int32_t) = 0;
    bool started = false;
};
} // namespace Game
