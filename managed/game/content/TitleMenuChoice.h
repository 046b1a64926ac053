#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A title-menu element that holds the pointer picker's focus while enabled: the confirm control goes on
// from the store's checkpoint file, the second face button starts over from it. Main thread only.
class TitleMenuChoice : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TitleMenuChoice, TessalyEngine::PravixBehaviour)
public:
    TitleMenuChoice() = default;

    static constexpr pravix::TextConstant<"MenuOpen"> MenuSound{};
    // The scene that goes on from a checkpoint, and the one that begins anew.
    static constexpr pravix::TextConstant<"Campaign"> ContinueScene{};
    static constexpr pravix::TextConstant<"Prologue"> RestartScene{};

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);
    // The checkpoint is the store's backup beside its current file: a good load also writes it back
    // under the plain path.
    void ContinueFromCheckpoint();
    void RestartFromCheckpoint();

private:
    static bool LoadCheckpoint();
};
} // namespace Game
