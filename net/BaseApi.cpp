/*
 * Sends requests under a caller's id and brings the answers back to the same object. Each form
 * hands its data to ApiManager with a callback that holds the id, and the callback goes through
 * Finish to onLoadOk or onLoadErr. Without a manager, onLoadErr runs before the call returns.
 */
#include "net/BaseApi.h"

#include "engine/log/Debug.h"
#include "net/ApiManager.h"

// Request objects live for the process (SingleTonApi keeps them), so the callbacks may hold `this`.
void BaseApi::Finish(std::int64_t idRequest, bool ok, const std::string& text) {
    if (ok)
        onLoadOk(idRequest, text);
    else
        onLoadErr(idRequest, text);
    // Logged after the handler has run, and for failures too, where the text is the error message.
    if (isLogContent) Debug::Log("mysdk: apicontent=" + text);
}

void BaseApi::GetRequest(std::int64_t idRequest, const std::string& url) {
    ApiManager* api = ApiManager::Instance();
    // This way out bypasses Finish, so it is not logged even with isLogContent set.
    if (!api) return onLoadErr(idRequest, "no request runner");
    api->getRequest(url,
                    [this, idRequest](bool ok, const std::string& text) { Finish(idRequest, ok, text); });
}

void BaseApi::PostRequest(std::int64_t idRequest, const std::string& url) {
    // The explicit string selects the text overload, which sends an empty URL-encoded form.
    PostRequest(idRequest, url, std::string());
}

void BaseApi::PostRequest(std::int64_t idRequest, const std::string& url, const std::string& data) {
    ApiManager* api = ApiManager::Instance();
    if (!api) return onLoadErr(idRequest, "no request runner");
    api->postRequest(url, data,
                     [this, idRequest](bool ok, const std::string& text) { Finish(idRequest, ok, text); });
}

void BaseApi::PostRequest(std::int64_t idRequest, const std::string& url,
                          const std::vector<std::uint8_t>& bytes) {
    ApiManager* api = ApiManager::Instance();
    if (!api) return onLoadErr(idRequest, "no request runner");
    // The overload decides the content type: bytes go out as JSON.
    api->postRequest(url, bytes,
                     [this, idRequest](bool ok, const std::string& text) { Finish(idRequest, ok, text); });
}

void BaseApi::PostRequest(std::int64_t idRequest, const std::string& url,
                          const std::map<std::string, std::string>& field,
                          const std::map<std::string, std::string>& dicfiles) {
    ApiManager* api = ApiManager::Instance();
    if (!api) return onLoadErr(idRequest, "no request runner");
    api->postRequest(url, field, dicfiles,
                     [this, idRequest](bool ok, const std::string& text) { Finish(idRequest, ok, text); });
}
