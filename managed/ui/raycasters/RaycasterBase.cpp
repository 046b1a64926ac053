#include "managed/ui/raycasters/RaycasterBase.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/ui/UiImage.h"

UI_CLASS(RaycasterBase, TessalyEngine::UI::UiBehaviourBase) {}

namespace TessalyEngine::UI
{
void RaycasterBase::OnEnable()
{
    UiBehaviourBase::OnEnable();
    RaycasterRegistry::AddRaycaster(this);
}

void RaycasterBase::OnDisable()
{
    RaycasterRegistry::RemoveRaycaster(this);
    UiBehaviourBase::OnDisable();
}

pravix::String* RaycasterBase::ToString()
{
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    text->Append(pravix::Str("Name: "));
    text->Append(GetGameObject());
    text->Append(pravix::Str("\neventCamera: "));
    text->Append(GetEventCamera());
    text->Append(pravix::Str("\nsortOrderPriority: "));
    text->Append(pravix::BoxValue(GetSortOrderPriority()));
    text->Append(pravix::Str("\nrenderOrderPriority: "));
    text->Append(pravix::BoxValue(GetRenderOrderPriority()));
    return text->ToString();
}

RaycasterRegistry::RaycasterList* RaycasterRegistry::GetRaycasters()
{
    if (!s_Raycasters)
        s_Raycasters = pravix::NewObject<RaycasterList>();
    return s_Raycasters;
}

namespace
{
int32_t PositionOf(RaycasterRegistry::RaycasterList* list, RaycasterBase* raycaster)
{
    for (int32_t i = 0; i < list->Count(); i++)
    {
        if ((*list)[i].Get() == raycaster)
            return i;
    }
    return -1;
}
} // namespace

void RaycasterRegistry::AddRaycaster(RaycasterBase* raycaster)
{
    RaycasterList* list = GetRaycasters();
    if (PositionOf(list, raycaster) < 0)
        list->Add(raycaster);
}

void RaycasterRegistry::RemoveRaycaster(RaycasterBase* raycaster)
{
    RaycasterList* list = GetRaycasters();
    const int32_t position = PositionOf(list, raycaster);
    if (position >= 0)
        list->RemoveAt(position);
}
} // namespace TessalyEngine::UI
