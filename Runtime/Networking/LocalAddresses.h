#pragma once
#include <cstddef>
#include <string>

// Up to this many local IPv4 addresses, each in a slot of this many bytes of dotted text padded with zeros.
constexpr size_t kMaxLocalIPv4Addresses = 10;
constexpr size_t kLocalIPv4AddressBytes = 16;

// The IPv4 addresses of the interfaces that are up, loopback's left out, into a buffer of
// kMaxLocalIPv4Addresses slots; answers how many.
size_t CollectLocalIPv4Addresses(char (&buffer)[kMaxLocalIPv4Addresses * kLocalIPv4AddressBytes]);

// The dotted address this host would send from to the probe address (nothing is sent to it); failing
// that, the first local interface address, else "0.0.0.0".
std::string GetLocalIP(const std::string& probeAddress);
