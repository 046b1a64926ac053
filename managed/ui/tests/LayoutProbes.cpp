#include "managed/ui/tests/LayoutProbes.h"

#include "managed/engine/GameObject.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/tests/UiTestWorld.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::LayoutProbe, TessalyEngine::PravixBehaviour, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestLayoutProbe")
{
}
PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::SizeProbe, TessalyEngine::UI::testing::LayoutProbe, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestSizeProbe")
{
    c.Implements<TessalyEngine::UI::LayoutSizeProvider>();
}
PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::GroupProbe, TessalyEngine::UI::testing::LayoutProbe, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestGroupProbe")
{
    c.Implements<TessalyEngine::UI::LayoutDriver>();
    c.Implements<TessalyEngine::UI::ChildLayoutDriver>();
}
PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::SelfProbe, TessalyEngine::UI::testing::LayoutProbe, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestSelfProbe")
{
    c.Implements<TessalyEngine::UI::LayoutDriver>();
    c.Implements<TessalyEngine::UI::SelfLayoutDriver>();
}

namespace TessalyEngine::UI::testing
{
void LayoutProbe::Note(const char* kind, const char* call)
{
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + "." + kind + "." + call);
}
} // namespace TessalyEngine::UI::testing
