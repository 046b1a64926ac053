#pragma once
#include "Runtime/BaseClasses/NamedObject.h"

// The base of every asset an animator state can play. The operations a state asks of its motion
// (length, speeds, looping, human motion) arrive with the animator; clips are its only kind so far.
class Motion : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Motion)

public:
    static constexpr int32_t kClassID = 207;

    Motion(MemLabel label, ObjectCreationMode creationMode);
    ~Motion() override;
};
