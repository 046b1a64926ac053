#pragma once
#include "Platform/Pravix/ClassBuilder.h"

// Defines an empty class of "TessalyEngine.dll" under the given name, for a fake engine image that should be
// as complete to the bridge's type tables as the engine's own; the block that follows registers its methods.
#define FAKE_ENGINE_STAND_IN(Type, nameSpace, className)                                                               \
    namespace fakeengine::standins                                                                                     \
    {                                                                                                                  \
    class Type : public pravix::Object                                                                                 \
    {                                                                                                                  \
        PRAVIX_OBJECT(Type, pravix::Object)                                                                            \
    public:                                                                                                            \
        Type() = default;                                                                                              \
    };                                                                                                                 \
    }                                                                                                                  \
    PRAVIX_DEFINE_CLASS(fakeengine::standins::Type, pravix::Object, "TessalyEngine.dll", nameSpace, className)
