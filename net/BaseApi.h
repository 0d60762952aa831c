#pragma once
// A request object: runs one of ApiManager's requests under an id and routes the result to
// onLoadOk or onLoadErr.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BaseApi {
public:
    virtual ~BaseApi() = default;

    bool isLogContent = false;  // every reply body also goes to the debug log

    void GetRequest(std::int64_t idRequest, const std::string& url);
    void PostRequest(std::int64_t idRequest, const std::string& url);
    void PostRequest(std::int64_t idRequest, const std::string& url, const std::string& data);
    void PostRequest(std::int64_t idRequest, const std::string& url, const std::vector<std::uint8_t>& bytes);
    void PostRequest(std::int64_t idRequest, const std::string& url,
                     const std::map<std::string, std::string>& field,
                     const std::map<std::string, std::string>& dicfiles);

    virtual void onLoadOk(std::int64_t idRequest, const std::string& data) = 0;
    virtual void onLoadErr(std::int64_t idRequest, const std::string& err) = 0;

protected:
    void Finish(std::int64_t idRequest, bool ok, const std::string& text);
};
