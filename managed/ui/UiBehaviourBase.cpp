#include "managed/ui/UiBehaviourBase.h"

#include "managed/ui/UiImage.h"

UI_CLASS(UiBehaviourBase, TessalyEngine::PravixBehaviour) {}
