#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// A UI element laid out one way on screens of its form class and another way elsewhere. Both layouts are
// recorded while authoring; the game applies the first on a screen of the element's form class and
// otherwise keeps the layout the scene gave it.
class FormClassSwitch : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FormClassSwitch, TessalyEngine::PravixBehaviour)
public:
    FormClassSwitch() = default;

    // With skipWhenMarked, a scene holding a NoOpMarker keeps the scene's layout and the switch turns off.
    PRAVIX_MESSAGE(void, Start);
    // The same choice again, whatever the scene holds.
    PRAVIX_MESSAGE(void, Reapply);

    virtual void ApplyLayoutA() {}
    virtual void RecordLayoutA() {}
    virtual void RecordLayoutB() {}
    virtual void ApplyLayoutB() {}

    PRAVIX_FIELD(currentFormClass, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(formClass, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(skipWhenMarked, pravix::kFieldPublic, bool) = false;

private:
    void ApplyForFormClass();
};
} // namespace Game
