#include "managed/ui/tests/CanvasElementProbe.h"

#include "Platform/Pravix/Exceptions.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/tests/UiTestWorld.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::CanvasElementProbe, TessalyEngine::PravixBehaviour, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestCanvasElementProbe")
{
    c.Implements<TessalyEngine::UI::CanvasElement>();
}

namespace TessalyEngine::UI::testing
{
void CanvasElementProbe::Rebuild(CanvasUpdateStage stage)
{
    const int value = static_cast<int>(stage);
    Note(std::to_string(value));
    if (value == actIn && action != nullptr)
        (*action)();
    if (value == throwIn)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("probe failed")));
}

void CanvasElementProbe::LayoutComplete()
{
    Note("LayoutComplete");
}

void CanvasElementProbe::GraphicUpdateComplete()
{
    Note("GraphicComplete");
}

void CanvasElementProbe::Note(const std::string& what)
{
    if (notes)
        Received().push_back(std::string(label) + "." + what);
}
} // namespace TessalyEngine::UI::testing
