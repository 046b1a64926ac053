#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Renderer.h"
#include "managed/game/effects/SampleActionSet.h"

namespace Game
{
// The input cube on the sample's own actions, with an immediate-mode panel to see, capture, remove and reset
// each action's bindings, and to save them in the player preferences and load them back.
class BindingsSample : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BindingsSample, TessalyEngine::PravixBehaviour)
public:
    BindingsSample() = default;

    // The set on its standard bindings, then the saved ones when there are.
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Start);
    // The stick turns the cube about the down and right axes; the two buttons tint it red and green.
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnGUI);
    void SaveBindings();
    // Nothing without a saved entry.
    void LoadBindings();
    // Writes the player preferences to disk.
    PRAVIX_MESSAGE(void, SavePreferences);

    static constexpr float kTurnRate = 500.0f;
    static constexpr pravix::TextConstant<"sampleBindings"> BindingsKey{};
    static constexpr pravix::TextConstant<"Capturing: "> CapturingText{};
    static constexpr pravix::TextConstant<" (press an input)"> CapturingSuffix{};

    PRAVIX_FIELD(renderer, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Renderer>);
    PRAVIX_FIELD(actionSet, pravix::kFieldPublic, pravix::Ref<SampleActionSet>);
    PRAVIX_FIELD(savedBindings, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
