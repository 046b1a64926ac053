#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 (a port the system picks) for the tests: one answer per
// request, every socket wait bounded, stopped by its destructor. Answers come from a handler or
// from replies scripted per path; every request is logged.
class LoopbackHTTPServer
{
public:
    // A loopback port nobody listens on (bound, read and closed), for refused connections.
    static int ClosedPort();

    struct Request
    {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // Empty when absent.
        std::string Header(const std::string& name) const;
    };

    struct Response
    {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Holds the answer back until Release (or the server stops).
        bool hold = false;
        // Sends no length: the body ends when the server closes the connection.
        bool closeDelimited = false;
        // Waits this long before answering.
        int delayMilliseconds = 0;
        // Above 0 the body goes out in pieces of this size, a pause of pieceMilliseconds between them.
        size_t pieceSize = 0;
        int pieceMilliseconds = 0;
    };

    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackHTTPServer(Handler handler);
    // Answers only scripted paths; any other path gets a 404.
    LoopbackHTTPServer();
    ~LoopbackHTTPServer();
    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

    int Port() const { return m_Port; }
    std::string URL(const std::string& path) const;
    // Requests to the path (without its query) get the replies in turn; the last one repeats.
    void Script(const std::string& path, std::vector<Response> replies);
    // path answers 302 to path + "/1", which answers 302 to path + "/2" and so on: the count-th
    // redirect points to finalPath.
    void ScriptRedirects(const std::string& path, int count, const std::string& finalPath);
    // The log, in arrival order.
    std::vector<Request> Requests() const;
    // Lets held answers go.
    void Release();
    // Waits (bounded) until a request has arrived that is held.
    bool WaitForHeldRequest();

private:
    void Accept();
    void Serve(int socket);
    Response Scripted(const Request& request);

    Handler m_Handler;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::thread m_AcceptThread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::thread> m_Workers;
    std::vector<Request> m_Requests;
    std::map<std::string, std::vector<Response>> m_Scripts;
    std::map<std::string, size_t> m_ScriptPositions;
    bool m_Released = false;
    int m_Held = 0;
};
