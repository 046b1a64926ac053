#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/EngineImage.h"

// At global scope in an engine class's source file, followed by its registration table: the class joins
// the engine's image in namespace TessalyEngine under its own name. Name it here without the namespace:
//   ENGINE_CLASS(AudioListener, TessalyEngine::Behaviour) { c.Method("GetVolume", ...); }
#define ENGINE_CLASS(Type, Base)                                                                                       \
    PRAVIX_DEFINE_CLASS(TessalyEngine::Type, Base, TESSALY_ENGINE_IMAGE, "TessalyEngine", #Type)
#define ENGINE_VALUE_TYPE(Type)                                                                                        \
    PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Type, TESSALY_ENGINE_IMAGE, "TessalyEngine", #Type)

// The same for a class of another of the image's namespaces, or stored under a name of its own.
#define ENGINE_CLASS_NAMED(Type, Base, nameSpace, className)                                                           \
    PRAVIX_DEFINE_CLASS(Type, Base, TESSALY_ENGINE_IMAGE, nameSpace, className)
#define ENGINE_VALUE_TYPE_NAMED(Type, nameSpace, className)                                                            \
    PRAVIX_DEFINE_VALUE_TYPE(Type, TESSALY_ENGINE_IMAGE, nameSpace, className)

// At global scope in a source file, followed by the body of its table of literals: an engine enumeration.
#define ENGINE_ENUM(Type) PRAVIX_DEFINE_ENUM(TessalyEngine::Type, TESSALY_ENGINE_IMAGE, "TessalyEngine", #Type)
#define ENGINE_ENUM_NAMED(Type, nameSpace, className)                                                                  \
    PRAVIX_DEFINE_ENUM(Type, TESSALY_ENGINE_IMAGE, nameSpace, className)
