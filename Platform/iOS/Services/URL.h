#pragma once
#include <optional>
#include <string>

namespace ios
{
// An absolute URL taken apart. User and password are percent-decoded; the other parts stay as written.
struct URL
{
    std::string scheme;
    std::string user;
    std::string password;
    std::string host;
    std::string port;
    std::string path;
    std::string query;
    std::string fragment;

    // Null for text that is not an absolute URL.
    static std::optional<URL> Parse(const std::string& text);
    // The URL the relative reference leads to from the base; null when it leads nowhere.
    static std::optional<std::string> Resolve(const std::string& base, const std::string& reference);

    bool HasUserInfo() const { return !user.empty() || !password.empty(); }
    bool IsFileURL() const;
    // The URL without its user and password.
    std::string StringWithoutUserInfo() const;
};

// Scheme comparison as URLs have it: without regard to case.
bool SchemeEquals(const std::string& scheme, const char* expected);
} // namespace ios
