#pragma once
#include "Runtime/Animation/Director/DirectorPlayer.h"

// A player of the tests' choosing: its time mode and, unless it is left at -1, the stage of its graphs.
class TestDirectorPlayer : public DirectorPlayer
{
    TESSALY_DECLARE_OBJECT_CLASS(TestDirectorPlayer)

public:
    TestDirectorPlayer(MemLabel label, ObjectCreationMode creationMode) : DirectorPlayer(label, creationMode) {}

    DirectorTimeUpdateMode GetTimeUpdateMode() const override { return mode; }
    void ChooseStage() override;

    DirectorTimeUpdateMode mode = kDirectorTimePlayerDefault;
    int stage = -1;
};
