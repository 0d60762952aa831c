#pragma once
// Write tokens: 128 random bits handed to an id at its first write. The server keeps only their
// SHA-256, so a copy of the store lets nobody write as someone else.
#include <string>

namespace server {

std::string NewToken();  // 32 lower-case hex digits; empty when the system has no random source
std::string HashToken(const std::string& token);
// Constant-time comparison of a presented token with a stored hash.
bool TokenMatches(const std::string& token, const std::string& storedHash);

}  // namespace server
