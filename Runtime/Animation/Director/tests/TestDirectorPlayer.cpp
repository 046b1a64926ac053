#include "Runtime/Animation/Director/tests/TestDirectorPlayer.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord TestDirectorPlayer::s_TypeRecord;

void TestDirectorPlayer::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<TestDirectorPlayer>(&DirectorPlayer::s_TypeRecord, 343, "TestDirectorPlayer", "", false));
}

void TestDirectorPlayer::ChooseStage()
{
    DirectorPlayer::ChooseStage();
    if (stage >= 0 && GetGraph() != nullptr && !GetGraph()->registered)
        GetGraph()->stage = static_cast<DirectorStage>(stage);
}
