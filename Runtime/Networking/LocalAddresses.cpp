#include "Runtime/Networking/LocalAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"

size_t CollectLocalIPv4Addresses(char (&buffer)[kMaxLocalIPv4Addresses * kLocalIPv4AddressBytes])
{
    std::memset(buffer, 0, sizeof(buffer));
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        PrintToConsole("Error getting interface addresses (%s)\n", std::strerror(errno));
        return 0;
    }
    size_t count = 0;
    for (ifaddrs* entry = interfaces; entry != nullptr && count < kMaxLocalIPv4Addresses; entry = entry->ifa_next)
    {
        if ((entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char* slot = buffer + count * kLocalIPv4AddressBytes;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, slot, kLocalIPv4AddressBytes) == nullptr)
        {
            PrintToConsole("%s: inet_ntop failed!\n", entry->ifa_name);
            continue;
        }
        if (std::strcmp(slot, "127.0.0.1") == 0)
            std::memset(slot, 0, kLocalIPv4AddressBytes);
        else
            ++count;
    }
    freeifaddrs(interfaces);
    return count;
}

std::string GetLocalIP(const std::string& probeAddress)
{
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    if (handle <= 0)
    {
        PrintToConsole("GetLocalIP: Error setting socket\n");
        return "0.0.0.0";
    }
    sockaddr_in probe{};
    probe.sin_family = AF_INET;
    probe.sin_port = htons(80);
    const bool parsed = inet_pton(AF_INET, probeAddress.c_str(), &probe.sin_addr) == 1;
    sockaddr_in local{};
    socklen_t localLength = sizeof(local);
    char text[INET_ADDRSTRLEN] = {};
    if (!parsed || connect(handle, reinterpret_cast<const sockaddr*>(&probe), sizeof(probe)) != 0)
        PrintToConsole("GetLocalIP: Error during connect (%s)\n", std::strerror(parsed ? errno : EINVAL));
    else if (getsockname(handle, reinterpret_cast<sockaddr*>(&local), &localLength) != 0)
        PrintToConsole("GetLocalIP: Error using getsockname (%s)\n", std::strerror(errno));
    else if (inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text)) != nullptr)
    {
        close(handle);
        return text;
    }
    close(handle);
    char addresses[kMaxLocalIPv4Addresses * kLocalIPv4AddressBytes];
    if (CollectLocalIPv4Addresses(addresses) > 0)
        return std::string(addresses, strnlen(addresses, kLocalIPv4AddressBytes));
    return "0.0.0.0";
}
