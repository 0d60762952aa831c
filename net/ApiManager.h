#pragma once
// The request runner of the game server client: GET and the three POST forms on the engine's web
// layer. Each call ends with result(ok, text) exactly once, on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Singleton.h"

class BaseApi;

class ApiManager : public Singleton<ApiManager> {
public:
    using Result = std::function<void(bool ok, const std::string& text)>;


    bool isLoading = false;
    std::vector<BaseApi*> listApi;  // request objects the scene registers

    // The leaderboard server's address (scheme, host, port); the request paths are appended to it.
    static std::string ServerUrl();
    static void SetServerUrl(const std::string& url);

    void getRequest(const std::string& url, Result result);
    void postRequest(const std::string& url, Result result);
    void postRequest(const std::string& url, const std::string& data, Result result);
    void postRequest(const std::string& url, const std::vector<std::uint8_t>& bytes, Result result);
    void postRequest(const std::string& url, const std::map<std::string, std::string>& fields,
                     const std::map<std::string, std::string>& dicfiles, Result result);

    // Wall-clock milliseconds, bumped past the last id handed out, so two requests started in the
    // same millisecond still get their own callbacks.
    static std::int64_t NewRequestId();
};
