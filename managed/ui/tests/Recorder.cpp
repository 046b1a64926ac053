#include "managed/ui/tests/Recorder.h"

#include <cstring>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/tests/UiTestWorld.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::Recorder, TessalyEngine::PravixBehaviour, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestRecorder")
{
    c.Implements<TessalyEngine::UI::PointerEnterHandler>();
    c.Implements<TessalyEngine::UI::PointerExitHandler>();
    c.Implements<TessalyEngine::UI::PointerDownHandler>();
    c.Implements<TessalyEngine::UI::PointerUpHandler>();
    c.Implements<TessalyEngine::UI::PointerClickHandler>();
    c.Implements<TessalyEngine::UI::InitDragHandler>();
    c.Implements<TessalyEngine::UI::BeginDragHandler>();
    c.Implements<TessalyEngine::UI::DragHandler>();
    c.Implements<TessalyEngine::UI::EndDragHandler>();
    c.Implements<TessalyEngine::UI::DropHandler>();
    c.Implements<TessalyEngine::UI::ScrollHandler>();
    c.Implements<TessalyEngine::UI::UpdateSelectedHandler>();
    c.Implements<TessalyEngine::UI::SelectHandler>();
    c.Implements<TessalyEngine::UI::DeselectHandler>();
    c.Implements<TessalyEngine::UI::MoveHandler>();
    c.Implements<TessalyEngine::UI::SubmitHandler>();
    c.Implements<TessalyEngine::UI::CancelHandler>();
}
PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::DownOnly, TessalyEngine::PravixBehaviour, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestDownOnly")
{
    c.Implements<TessalyEngine::UI::PointerDownHandler>();
}

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::Pressable, TessalyEngine::PravixBehaviour, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestPressable")
{
    c.Implements<TessalyEngine::UI::PointerDownHandler>();
    c.Implements<TessalyEngine::UI::PointerUpHandler>();
    c.Implements<TessalyEngine::UI::PointerClickHandler>();
}

namespace TessalyEngine::UI::testing
{
void Pressable::HandlePointerDown(PointerEventRecord* record)
{
    lastClickCount = record->GetClickCount();
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + ".PointerDown");
}

void Pressable::HandlePointerUp(PointerEventRecord*)
{
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + ".PointerUp");
}

void Pressable::HandlePointerClick(PointerEventRecord*)
{
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + ".PointerClick");
}

void Recorder::Note(const char* kind, BaseEventRecord* record)
{
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + "." + kind);
    if (throws)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("handler failed")));
    if (actOn != nullptr && std::strcmp(actOn, kind) == 0 && action != nullptr)
        (*action)(record);
}

void DownOnly::HandlePointerDown(PointerEventRecord*)
{
    Received().push_back(GetGameObject()->GetName()->ToUTF8() + ".DownOnly");
}
} // namespace TessalyEngine::UI::testing
