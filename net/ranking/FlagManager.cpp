/*
 * Turns small JSON flag descriptions into lists of coloured parts and draws them as child images.
 * Load validates a code, parses its resource once and caches the outcome; getFlagSprite tries the
 * wanted code and then the fallback. Apply fits an image's children to the parts of the picture,
 * reusing what an earlier flag left there. Returned pictures belong to the cache, so callers must
 * not delete them.
 */
#include "net/ranking/FlagManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

namespace {

// Bounds the child images one flag can create; bands and shapes share this budget.
constexpr std::size_t kMaxParts = 32;

bool ValidCode(const std::string& code) {
    if (code.empty() || code.size() > 8) return false;
    for (char c : code)
        if (!(c >= 'a' && c <= 'z')) return false;
    return true;
}

// Accepts only the "#rrggbb" form, seven characters in all; on false the caller decides whether to
// drop the part or the whole flag.
bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return false;
    out = Color::FromHex(s.c_str());
    return true;
}

// Coordinates are forced into the unit square, and a value that isn't a number counts as 0, so a
// shape can't reach outside its flag.
float Unit(const nlohmann::json& j) {
    float v = j.is_number() ? j.get<float>() : 0.0f;
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

std::unique_ptr<FlagPicture> Parse(const std::string& code, const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below and yields null.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("bands") || !doc["bands"].is_array() || doc["bands"].empty())
        return nullptr;
    auto pic = std::make_unique<FlagPicture>();
    pic->code = code;
    const auto& bands = doc["bands"];
    bool vertical = doc.value("layout", "h") == "v";
    // Weights default to equal bands and are replaced only when there is one per band; a weight
    // not strictly between 0 and 100 counts as 1.
    std::vector<float> weights(bands.size(), 1.0f);
    if (doc.contains("weights") && doc["weights"].is_array() && doc["weights"].size() == bands.size())
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const auto& w = doc["weights"][i];
            weights[i] = w.is_number() && w.get<float>() > 0 && w.get<float>() < 100 ? w.get<float>() : 1.0f;
        }
    float total = 0;
    for (float w : weights) total += w;
    float at = 0;
    for (std::size_t i = 0; i < bands.size() && pic->parts.size() < kMaxParts; ++i) {
        FlagPart p;
        if (!ReadColor(bands[i], p.color)) return nullptr;
        // Edges are running sums over the total, so neighbours meet exactly. Weights 1, 2, 1 give
        // 0 to 0.25, 0.25 to 0.75 and 0.75 to 1.
        float a = at / total, b = (at + weights[i]) / total;
        at += weights[i];
        if (vertical) {
            p.x0 = a;
            p.x1 = b;
        } else {
            p.y0 = a;
            p.y1 = b;
        }
        pic->parts.push_back(p);
    }
    if (doc.contains("shapes") && doc["shapes"].is_array()) {
        // Shapes follow the bands in the part list. A malformed shape is skipped, while a bad band
        // colour above rejects the whole flag.
        for (const auto& s : doc["shapes"]) {
            if (pic->parts.size() >= kMaxParts) break;
            if (!s.is_object() || !s.contains("rect") || !s["rect"].is_array() || s["rect"].size() != 4)
                continue;
            FlagPart p;
            if (!ReadColor(s.value("color", nlohmann::json()), p.color)) continue;
            p.circle = s.value("shape", "rect") == "circle";
            p.x0 = Unit(s["rect"][0]);
            p.y0 = Unit(s["rect"][1]);
            p.x1 = Unit(s["rect"][2]);
            p.y1 = Unit(s["rect"][3]);
            // An empty or inverted rectangle, possibly the result of clamping, has nothing to
            // draw.
            if (p.x1 <= p.x0 || p.y1 <= p.y0) continue;
            pic->parts.push_back(p);
        }
    }
    return pic;
}

}  // namespace

FlagManager& FlagManager::Instance() {
    static FlagManager instance;
    return instance;
}

const FlagPicture* FlagManager::Load(const std::string& code) {
    auto it = m_cache.find(code);
    if (it != m_cache.end()) return it->second.get();
    std::unique_ptr<FlagPicture> pic;
    // The code comes from the server or the device: only plain letters reach the resource path.
    if (ValidCode(code) && Resources::Exists("Flags/" + code)) {
        if (auto text = Resources::LoadText("Flags/" + code)) pic = Parse(code, *text);
        if (!pic) Debug::LogWarning("FlagManager: Flags/" + code + " is not a flag description");
    }
    // Taken before the move empties pic. The pointer stays good because the map owns the picture
    // and nothing here erases entries. Null results are cached too, so a bad code is looked up and
    // warned about once.
    const FlagPicture* out = pic.get();
    m_cache.emplace(code, std::move(pic));
    return out;
}

const FlagPicture* FlagManager::getFlagSprite(const std::string& countryCode,
                                              const std::string& defaultcode) {
    if (const FlagPicture* p = Load(countryCode)) return p;
    return Load(defaultcode);
}

void FlagManager::Apply(Image* flag, const FlagPicture* picture) {
    if (!flag) return;
    Transform* t = flag->transform;
    std::size_t n = picture ? picture->parts.size() : 0;
    flag->color = n ? Color::clear() : Color(0.6f, 0.6f, 0.6f, 1.0f);
    // Runs over the larger of the two counts so leftovers get hidden: after a five-part flag, a
    // three-part one switches off Part3 and Part4.
    for (std::size_t i = 0; i < std::max<std::size_t>(n, static_cast<std::size_t>(t->childCount())); ++i) {
        std::string name = "Part" + std::to_string(i);
        Transform* child = t->Find(name);
        if (i >= n) {
            if (child) child->gameObject->SetActive(false);
            continue;
        }
        const FlagPart& p = picture->parts[i];
        Image* img = child ? child->gameObject->GetComponent<Image>() : nullptr;
        if (!img) {
            RectTransform* rt = RectTransform::CreateObject(name.c_str(), t);
            img = rt->gameObject->AddComponent<Image>();
            img->raycastTarget = false;
        }
        auto* rt = img->gameObject->GetComponent<RectTransform>();
        // Parts measure y from the top but anchors measure from the bottom, so y is flipped: a
        // band from 0 to 0.25 gets anchors 0.75 to 1. The zero size delta below makes the image
        // fill exactly that area and follow the flag's size.
        rt->SetAnchors({p.x0, 1 - p.y1}, {p.x1, 1 - p.y0});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        img->sprite = p.circle ? "circle" : "";
        img->color = p.color;
        img->gameObject->SetActive(true);
    }
}
