#include "managed/ui/UiBehaviourBase.h"

#include "managed/ui/UiImage.h"

UI_CLASS(UiBehaviourBase, TessalyEngine::PravixBehaviour)
{
    c.Method("IsActive", &TessalyEngine::UI::UiBehaviourBase::IsActive);
    c.Method("IsDestroyed", &TessalyEngine::UI::UiBehaviourBase::IsDestroyed);
}
