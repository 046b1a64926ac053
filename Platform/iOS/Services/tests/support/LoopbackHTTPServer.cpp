#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int kSocketTimeoutSeconds = 5;
constexpr auto kHoldLimit = std::chrono::seconds(10);

bool SendAll(int socket, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size())
    {
        const ssize_t n = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}
bool SendBody(int socket, const LoopbackHTTPServer::Response& response)
{
    if (response.pieceSize == 0)
        return SendAll(socket, response.body);
    for (size_t offset = 0; offset < response.body.size(); offset += response.pieceSize)
    {
        if (offset != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(response.pieceMilliseconds));
        if (!SendAll(socket, response.body.substr(offset, response.pieceSize)))
            return false;
    }
    return true;
}
} // namespace

std::string LoopbackHTTPServer::Request::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
    {
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    }
    return std::string();
}

LoopbackHTTPServer::LoopbackHTTPServer()
    : LoopbackHTTPServer([this](const Request& request) { return Scripted(request); })
{
}

LoopbackHTTPServer::LoopbackHTTPServer(Handler handler) : m_Handler(std::move(handler))
{
    m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_Listener < 0 || bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_Listener, 16) != 0 || getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_Port = ntohs(address.sin_port);
    m_AcceptThread = std::thread([this] { Accept(); });
}

LoopbackHTTPServer::~LoopbackHTTPServer()
{
    m_Stopping = true;
    Release();
    if (m_AcceptThread.joinable())
        m_AcceptThread.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        workers.swap(m_Workers);
    }
    for (std::thread& worker : workers)
        worker.join();
    if (m_Listener >= 0)
        close(m_Listener);
}

std::string LoopbackHTTPServer::URL(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

void LoopbackHTTPServer::Script(const std::string& path, std::vector<Response> replies)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scripts[path] = std::move(replies);
    m_ScriptPositions[path] = 0;
}

void LoopbackHTTPServer::ScriptRedirects(const std::string& path, int count, const std::string& finalPath)
{
    for (int i = 0; i < count; i++)
    {
        Response redirect;
        redirect.status = 302;
        redirect.reason = "Found";
        redirect.headers = {{"Location", i + 1 == count ? URL(finalPath) : URL(path + "/" + std::to_string(i + 1))}};
        redirect.body = "moved";
        Script(i == 0 ? path : path + "/" + std::to_string(i), {redirect});
    }
}

LoopbackHTTPServer::Response LoopbackHTTPServer::Scripted(const Request& request)
{
    const std::string path = request.target.substr(0, request.target.find('?'));
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto script = m_Scripts.find(path);
    if (script == m_Scripts.end() || script->second.empty())
    {
        Response missing;
        missing.status = 404;
        missing.reason = "Not Found";
        return missing;
    }
    size_t& position = m_ScriptPositions[path];
    const Response& reply = script->second[std::min(position, script->second.size() - 1)];
    position++;
    return reply;
}

std::vector<LoopbackHTTPServer::Request> LoopbackHTTPServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

void LoopbackHTTPServer::Release()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Released = true;
    m_Changed.notify_all();
}

bool LoopbackHTTPServer::WaitForHeldRequest()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, kHoldLimit, [this] { return m_Held > 0; });
}

void LoopbackHTTPServer::Accept()
{
    while (!m_Stopping)
    {
        pollfd entry = {m_Listener, POLLIN, 0};
        if (poll(&entry, 1, 50) <= 0)
            continue;
        const int client = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        timeval timeout = {kSocketTimeoutSeconds, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Workers.emplace_back(
            [this, client]
            {
                Serve(client);
                close(client);
            });
    }
}

void LoopbackHTTPServer::Serve(int socket)
{
    // Keep-alive connections carry one request after another.
    std::string buffer;
    char chunk[4096];
    while (!m_Stopping)
    {
        size_t headerEnd;
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        {
            const ssize_t n = recv(socket, chunk, sizeof(chunk), 0);
            if (n <= 0)
                return;
            buffer.append(chunk, static_cast<size_t>(n));
        }
        Request request;
        const std::string head = buffer.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t firstSpace = requestLine.find(' ');
        const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
        request.method = requestLine.substr(0, firstSpace);
        request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        while (lineEnd != std::string::npos && lineEnd < head.size())
        {
            const size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line =
                head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
            {
                // An empty value is a valid header.
                const size_t value = line.find_first_not_of(' ', colon + 1);
                request.headers.emplace_back(line.substr(0, colon),
                                             value == std::string::npos ? std::string() : line.substr(value));
            }
            lineEnd = next;
        }
        buffer.erase(0, headerEnd + 4);
        const size_t bodyLength = std::strtoul(request.Header("Content-Length").c_str(), nullptr, 10);
        while (buffer.size() < bodyLength)
        {
            const ssize_t n = recv(socket, chunk, sizeof(chunk), 0);
            if (n <= 0)
                return;
            buffer.append(chunk, static_cast<size_t>(n));
        }
        request.body = buffer.substr(0, bodyLength);
        buffer.erase(0, bodyLength);

        const Response response = m_Handler(request);
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Requests.push_back(request);
            if (response.hold)
            {
                m_Held++;
                m_Changed.notify_all();
                m_Changed.wait_for(lock, kHoldLimit, [this] { return m_Released; });
            }
        }
        if (response.delayMilliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(response.delayMilliseconds));
        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
        for (const auto& [name, value] : response.headers)
            out += name + ": " + value + "\r\n";
        if (response.closeDelimited)
            out += "Connection: close\r\n\r\n";
        else
            out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n\r\n";
        if (!SendAll(socket, out) || !SendBody(socket, response) || response.closeDelimited)
            return;
    }
}

int LoopbackHTTPServer::ClosedPort()
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    close(listener);
    return ntohs(address.sin_port);
}
