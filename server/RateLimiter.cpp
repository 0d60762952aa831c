/*
 * Limits how often a key may act, using a token bucket per key that is topped up when it is next
 * looked at, without a timer. One mutex covers all buckets, and Refill and Prune expect it to be
 * held already.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace server {

// A burst below 1 could never hold the whole token that Allow takes.
RateLimiter::RateLimiter(double perSecond, double burst, std::size_t maxKeys)
    : m_perSecond(perSecond), m_burst(std::max(1.0, burst)), m_maxKeys(std::max<std::size_t>(maxKeys, 16)) {}

void RateLimiter::Refill(Bucket& b, std::int64_t nowMs) const {
    // A clock that has gone backwards adds nothing. At 20 a second, 50 ms adds one token.
    if (nowMs > b.lastMs) {
        b.tokens = std::min(m_burst, b.tokens + (nowMs - b.lastMs) * m_perSecond / 1000.0);
        b.lastMs = nowMs;
    }
}

bool RateLimiter::Allow(const std::string& key, std::int64_t nowMs) {
    if (m_perSecond <= 0) return true;
    std::lock_guard lock(m_mutex);
    auto it = m_buckets.find(key);
    if (it == m_buckets.end()) {
        // Pruning comes before the insert, as it would drop the new, full bucket.
        if (m_buckets.size() >= m_maxKeys) Prune(nowMs);
        it = m_buckets.emplace(key, Bucket{m_burst, nowMs}).first;
    }
    Refill(it->second, nowMs);
    if (it->second.tokens < 1.0) return false;
    it->second.tokens -= 1.0;
    return true;
}

int RateLimiter::RetryAfter(const std::string& key, std::int64_t nowMs) {
    if (m_perSecond <= 0) return 1;
    std::lock_guard lock(m_mutex);
    auto it = m_buckets.find(key);
    if (it == m_buckets.end()) return 1;
    Refill(it->second, nowMs);
    double missing = 1.0 - it->second.tokens;
    // With 0.25 tokens at 0.1 a second, 0.75 is missing, 7.5 seconds, rounded up to 8.
    return std::max(1, static_cast<int>(std::ceil(missing / m_perSecond)));
}

void RateLimiter::Prune(std::int64_t nowMs) {
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        Refill(it->second, nowMs);
        // A full bucket can be forgotten, since a new one starts full.
        it = it->second.tokens >= m_burst ? m_buckets.erase(it) : std::next(it);
    }
    if (m_buckets.size() < m_maxKeys) return;
    std::vector<std::int64_t> times;
    for (auto& [k, b] : m_buckets) times.push_back(b.lastMs);
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    std::int64_t cut = times[times.size() / 2];
    for (auto it = m_buckets.begin(); it != m_buckets.end();)
        it = it->second.lastMs <= cut ? m_buckets.erase(it) : std::next(it);
}

}  // namespace server
