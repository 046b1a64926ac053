#pragma once
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/WWW.h"

namespace Game
{
// Game.DownloadProbe: downloads a file of the player's data folder through a file URL and polls the
// download each frame; once it is done it logs "<game object's name>: <n> bytes <first bytes in hex>", or
// the error, so that a player run shows what the download read.
class DownloadProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DownloadProbe, TessalyEngine::PravixBehaviour)
public:
    DownloadProbe() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    // The file's name in the data folder.
    PRAVIX_FIELD(file, pravix::kFieldPublic, pravix::Ref<pravix::String>);

private:
    pravix::Ref<TessalyEngine::WWW> m_Download;
};
} // namespace Game
