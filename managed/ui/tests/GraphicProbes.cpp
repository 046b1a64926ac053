#include "managed/ui/tests/GraphicProbes.h"

#include "managed/engine/GameObject.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/tests/UiTestWorld.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::GraphicProbe, TessalyEngine::UI::UiGraphicBase, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestGraphicProbe")
{
}
PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::ClippedProbe, TessalyEngine::UI::MaskableUiGraphic, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestClippedProbe")
{
}
PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::FilterProbe, TessalyEngine::PravixBehaviour, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestFilterProbe")
{
    c.Implements<TessalyEngine::IRaycastLocationFilter>();
}

namespace TessalyEngine::UI::testing
{
void GraphicProbe::UpdateGeometry()
{
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + ".geometry");
    UiGraphicBase::UpdateGeometry();
}

void GraphicProbe::UpdateMaterial()
{
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + ".material");
    UiGraphicBase::UpdateMaterial();
}

void ClippedProbe::SetClipRect(Rect clipRect, bool validRect)
{
    clip = clipRect;
    clipped = validRect;
    clipCalls++;
    MaskableUiGraphic::SetClipRect(clipRect, validRect);
}

bool FilterProbe::IsRaycastLocationValid(Vector2, Object*)
{
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + ".filter");
    return answer;
}
} // namespace TessalyEngine::UI::testing
