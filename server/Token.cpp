/*
 * Creates random write tokens and checks them against stored SHA-256 hashes, both written as
 * lowercase hex.
 */
#include "server/Token.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

namespace server {
namespace {
std::string Hex(const unsigned char* bytes, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: byte 0x3f becomes "3f".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}
}  // namespace

std::string NewToken() {
    unsigned char bytes[16];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked for, so the loop continues where it stopped. An
    // empty result means failure.
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0) return {};
        got += static_cast<std::size_t>(n);
    }
    return Hex(bytes, sizeof bytes);
}

std::string HashToken(const std::string& token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return Hex(digest, sizeof digest);
}

bool TokenMatches(const std::string& token, const std::string& storedHash) {
    std::string h = HashToken(token);
    // An empty stored hash matches no token. Lengths are compared first because CRYPTO_memcmp
    // reads the same number of bytes from both.
    return !storedHash.empty() && h.size() == storedHash.size() &&
           CRYPTO_memcmp(h.data(), storedHash.data(), h.size()) == 0;
}

}  // namespace server
