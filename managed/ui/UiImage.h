#pragma once
// The UI package's managed image: every class of it is named in this image and namespace.
#define TESSALY_UI_IMAGE "TessalyEngine.UI.dll"
#define TESSALY_UI_NAMESPACE "TessalyEngine.UI"

// At global scope in a class's source file, followed by its registration table.
#define UI_CLASS(Type, Base)                                                                                           \
    PRAVIX_DEFINE_CLASS(TessalyEngine::UI::Type, Base, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, #Type)
