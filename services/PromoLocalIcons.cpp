/*
 * Rewrites bare icon names in a promotion list to file addresses, creating the files on the way.
 * Picture bytes come from the baked set or, failing that, from drawing the icon. The image loader
 * is told of the folder only when at least one address was rewritten.
 */
#include "services/PromoLocalIcons.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/graphics/Texture2D.h"
#include "engine/log/Debug.h"
#include "services/ImageLoader.h"

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write fail too, so one check covers both.
    return static_cast<bool>(out);
}

}  // namespace

std::string PromoIconPng(const std::string& name) {
    // A name that is neither baked nor drawable yields an empty string.
    std::string_view baked = BakedPromoIcon(name);
    if (!baked.empty()) return std::string(baked);
    Texture2D art(100, 100);
    return DrawPromoIcon(name, art) ? art.EncodeToPNG() : std::string();
}

std::string LocalPromoFolder() {
    return Application::persistentDataPath() + "/promo";
}

std::string ResolveLocalPromoIcons(const std::string& listJson) {
    nlohmann::json doc = nlohmann::json::parse(listJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("games") || !doc["games"].is_array())
        return listJson;
    const std::string folder = LocalPromoFolder();
    bool any = false;
    for (nlohmann::json& game : doc["games"]) {
        if (!game.is_object() || !game.contains("icon") || !game["icon"].is_string()) continue;
        std::string icons = game["icon"].get<std::string>(), out;
        size_t start = 0;
        for (;;) {
            size_t comma = icons.find(',', start);
            std::string address =
                icons.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (address.find("://") == std::string::npos && IsPromoIconName(address)) {
                // Six is the length of "promo/", which IsPromoIconName has just confirmed:
                // "promo/cointower_1.png" becomes "cointower_1.png" in the folder.
                const std::string path = folder + "/" + address.substr(6);
                std::error_code ec;
                std::filesystem::create_directories(folder, ec);
                // A file already there is kept as it is. A failed write is only logged, and the
                // address is still rewritten.
                if (!std::filesystem::exists(path, ec) && !WriteFile(path, PromoIconPng(address)))
                    Debug::LogWarning("mysdk: cannot write the promotion icon " + path);
                address = "file://" + path;
                any = true;
            }
            out += address;
            if (comma == std::string::npos) break;
            // Putting the comma back keeps the number and order of addresses.
            out += ",";
            start = comma + 1;
        }
        game["icon"] = out;
    }
    // Returns the text as received, not a new dump that could change its spacing or key order.
    if (!any) return listJson;
    ImageLoader::SetLocalPictureFolder(folder);
    return doc.dump();
}
