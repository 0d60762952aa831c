#pragma once
// A request type whose replies are records of type R, with callbacks kept by request id until the
// reply or the error arrives. The record's decoder is DecodeRecord(body, record, error).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/ApiManager.h"
#include "net/BaseApi.h"

template <class TApi, class R>
class SingleTonApi : public BaseApi {
public:
    using Callback = std::function<void(const R* data)>;  // null: the request failed

    std::map<std::int64_t, Callback> callBacks;

    // The first object of this type registered in ApiManager.listApi, else one kept for the process.
    static TApi* Instance() {
        if (ApiManager* api = ApiManager::Instance())
            for (BaseApi* b : api->listApi)
                if (auto* t = dynamic_cast<TApi*>(b)) return t;
        static std::unique_ptr<TApi> own = std::make_unique<TApi>();
        return own.get();
    }

    void addQueueCallback(std::int64_t idRequest, Callback callBack) {
        if (callBack) callBacks[idRequest] = std::move(callBack);
    }

    void onLoadOk(std::int64_t idRequest, const std::string& data) override {
        R result;
        std::string error;
        if (DecodeRecord(data, result, error))
            Process(idRequest, result);
        else
            OnError(idRequest, error);
    }
    void onLoadErr(std::int64_t idRequest, const std::string& err) override { OnError(idRequest, err); }

    virtual void Process(std::int64_t, const R&) {}
    virtual void OnError(std::int64_t, const std::string&) {}

protected:
    // Runs and forgets the callback stored under the id, if any.
    void Answer(std::int64_t idRequest, const R* data) {
        auto it = callBacks.find(idRequest);
        if (it == callBacks.end()) return;
        Callback cb = std::move(it->second);
        callBacks.erase(it);
        cb(data);
    }
};
