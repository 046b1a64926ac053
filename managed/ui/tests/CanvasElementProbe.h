#pragma once
#include <functional>
#include <string>

#include "managed/engine/PravixBehaviour.h"
#include "managed/ui/canvas/CanvasElement.h"

namespace TessalyEngine::UI::testing
{
// A queueable component that notes each call as "label.stage", "label.LayoutComplete" or
// "label.GraphicComplete" in Received(); it can throw in one stage or run an action in one.
class CanvasElementProbe : public PravixBehaviour, public CanvasElement
{
    PRAVIX_OBJECT(CanvasElementProbe, PravixBehaviour)
public:
    CanvasElementProbe() = default;

    void Rebuild(CanvasUpdateStage stage) override;
    Transform* GetTransform() override { return Component::GetTransform(); }
    void LayoutComplete() override;
    void GraphicUpdateComplete() override;
    bool IsDestroyed() override { return TessalyEngine::Object::AreSame(this, nullptr); }

    // Notes stay readable after the object is destroyed.
    const char* label = "probe";
    int throwIn = -1;
    int actIn = -1;
    std::function<void()>* action = nullptr;
    // Off for the allocation check: the notes themselves build strings.
    bool notes = true;

private:
    void Note(const std::string& what);
};
} // namespace TessalyEngine::UI::testing
