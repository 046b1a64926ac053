#pragma once

namespace TessalyEngine::CloudWebService
{
class SessionContainer;

// Told by a session store about its sessions, on the thread that adds or closes (normally the
// store's worker). The data dispatcher is the listener.
class IDataProducerListener
{
public:
    // A session was saved early (a record asked to persist at once) and has its folder now.
    virtual void OnSessionOpened(SessionContainer& container) = 0;
    // A session was closed and saved; the listener may take it by setting its dispatching flag.
    virtual void OnSessionClosed(SessionContainer& container) = 0;
    virtual ~IDataProducerListener() = default;
};
} // namespace TessalyEngine::CloudWebService
