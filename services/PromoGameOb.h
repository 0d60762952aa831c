#pragma once
// One promoted game of the cross-promotion list, and the reader of that list ("cf_game_promo").
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Sprite;

class PromoGameOb {
public:
    std::string name;  // shown; also what a click is compared by
    std::string pkg;   // package id: the click record and the rotation use it
    std::string appid;
    std::string icons;  // picture addresses separated by ","
    std::string link;
    std::string des;
    std::vector<std::string> listImgs;            // `icons` split at every "," (empty pieces kept)
    std::vector<std::shared_ptr<Sprite>> ListTT;  // slot i for listImgs[i]; empty until it arrives

    void setImg(const std::string& text);
    // listImgs[idx], or "" past the end.
    std::string getImg(size_t idx) const;
    const std::string& getImgs() const { return icons; }
};

// An entry of the list as stored: the six text members.
struct PromoEntry {
    std::string pkg, name, appid, icon, link, des;
    std::shared_ptr<PromoGameOb> ToGame() const;
};

// The promotion list: nothing for a text shorter than 11 characters, a text that is not a JSON
// object whose "games" is a non-empty array, or an entry lacking one of the six text members (all
// with a log line but the first).
std::optional<std::vector<PromoEntry>> ParsePromoList(const std::string& text);
