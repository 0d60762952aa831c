/*
 * Keeps the pools of billboard objects and reads the default-picture table from the settings
 * store. Instance runs configDefault once, before its first caller gets the helper. genAd answers
 * null for every request, so callers must cope with having no billboard.
 */
#include "services/AdmixHelper.h"

#include <sstream>

#include "data/PrefsKeys.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace PrefKeys;

namespace {

// Empty parts in the middle are kept but a trailing one is not: "a##b" gives "a", "", "b", and
// "a#" gives "a". The callers skip the empty ones.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

}  // namespace

AdmixHelper* AdmixHelper::Instance() {
    static AdmixHelper* instance = [] {
        auto* h = new AdmixHelper();  // kept to the end of the process, like the kept scene object
        h->configDefault();
        return h;
    }();
    return instance;
}

AdMixObject* AdmixHelper::genAd(AdmixType, Vector3, Vector3, Transform*, int, bool) {
    return nullptr;
}

void AdmixHelper::freeAll() {
    for (auto& [type, used] : listAdsUse) {
        std::vector<AdMixObject*>& free = listAdsFree[type];
        for (AdMixObject* ad : used) {
            ad->active = false;
            free.push_back(ad);
        }
        used.clear();
    }
}

// For example "p1,p2;s#p3" gives two entries: pictures p1 and p2 with store "s", then p3 with no
// store. An entry without pictures is dropped, even if it names a store.
void AdmixHelper::configDefault() {
    AdmixDefaultTable table;
    const std::string text = PlayerPrefs::GetString(kAdmixTable.name, kAdmixTable.def);
    for (const std::string& entryText : Split(text, '#')) {
        if (entryText.empty()) continue;
        AdmixDefaultEntry entry;
        const size_t semi = entryText.find(';');
        const std::string pictures = entryText.substr(0, semi);
        if (semi != std::string::npos) entry.store = entryText.substr(semi + 1);
        for (const std::string& p : Split(pictures, ','))
            if (!p.empty()) entry.pictures.push_back(p);
        if (!entry.pictures.empty()) table.entries.push_back(std::move(entry));
    }
    table.index = PlayerPrefs::GetInt(kAdmixIndex.name, kAdmixIndex.def);
    // Checked only after the entries are filled, as the limit is their count. An empty table also
    // ends with 0.
    if (table.index < 0 || table.index >= static_cast<int>(table.entries.size())) table.index = 0;
    alShow = table.entries.empty() ? 0 : PlayerPrefs::GetInt(kCfAdmixAlShow.name, kCfAdmixAlShow.def);
    dicDefault[AdmixType::Size6x5] = std::move(table);
}
