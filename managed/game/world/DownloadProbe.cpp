#include "managed/game/world/DownloadProbe.h"

#include <cstdio>
#include <string>

#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(DownloadProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void DownloadProbe::Start()
{
    const std::string url = "file://" + TessalyEngine::Application::GetDataPath()->ToUTF8() + "/" + file->ToUTF8();
    m_Download = pravix::New<TessalyEngine::WWW>(pravix::String::FromUTF8(url.c_str()));
}

void DownloadProbe::Update()
{
    if (m_Download == nullptr || !m_Download->GetIsDone())
        return;
    std::string line = GetGameObject()->GetName()->ToUTF8() + ": ";
    if (pravix::String* error = m_Download->GetError())
        line += "error " + error->ToUTF8();
    else
    {
        pravix::Array<uint8_t>* bytes = m_Download->GetBytes();
        line += std::to_string(bytes->Length()) + " bytes";
        char digits[4];
        for (int64_t i = 0; i < bytes->Length() && i < 8; i++)
        {
            std::snprintf(digits, sizeof(digits), " %02x", bytes->Data()[i]);
            line += digits;
        }
    }
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line.c_str()));
    m_Download->Dispose();
    m_Download = nullptr;
}
} // namespace Game
