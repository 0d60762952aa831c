#pragma once
// Token buckets by key (a client address, a player id). Bounded: past `maxKeys` the buckets that
// are full again are dropped, and if none is, the oldest half goes.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    // `perSecond` tokens a second, at most `burst` saved up; perSecond <= 0 lets everything pass.
    RateLimiter(double perSecond, double burst, std::size_t maxKeys = 100000);

    // Takes one token for `key` at `nowMs`; false when the bucket is empty.
    bool Allow(const std::string& key, std::int64_t nowMs);
    // Seconds until `key` has a token again (at least 1).
    int RetryAfter(const std::string& key, std::int64_t nowMs);

private:
    struct Bucket {
        double tokens;
        std::int64_t lastMs;
    };
    void Refill(Bucket& b, std::int64_t nowMs) const;
    void Prune(std::int64_t nowMs);

    double m_perSecond, m_burst;
    std::size_t m_maxKeys;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

}  // namespace server
