#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 (a port the system picks) for the tests: one answer per
// connection, every socket wait bounded, stopped by its destructor.
class LoopbackHTTPServer
{
public:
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
    };

    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackHTTPServer(Handler handler);
    ~LoopbackHTTPServer();
    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

    int Port() const { return m_Port; }
    std::string URL(const std::string& path) const;
    std::vector<Request> Requests() const;
    // Lets held answers go.
    void Release();
    // Waits (bounded) until a request has arrived that is held.
    bool WaitForHeldRequest();

private:
    void Accept();
    void Serve(int socket);

    Handler m_Handler;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::thread m_AcceptThread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::thread> m_Workers;
    std::vector<Request> m_Requests;
    bool m_Released = false;
    int m_Held = 0;
};
