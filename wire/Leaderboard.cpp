/*
 * Turns leaderboard replies into JSON text and back, and holds the text checks for names, ids and
 * countries. Encoding runs in two stages, rows first and then the envelope spliced around their
 * finished text, so the row text can be reused. Decoding parses without exceptions and passes each
 * member through small typed readers that share one error string and stop at the first failure. It
 * checks JSON types and number ranges but does not call the text validators. No state is kept
 * between calls.
 */
#include "wire/Leaderboard.h"

#include <nlohmann/json.hpp>

namespace wire {
namespace {

using nlohmann::json;

json RowJson(const Infor& r) {
    return json{{"userId", r.userId}, {"name", r.name},   {"country", r.country},
                {"money", r.money},   {"level", r.level}, {"top", r.top}};
}

// An absent or null member counts as success and leaves `out` untouched, so the caller's initial
// value acts as the default.
bool ReadInt(const json& obj, const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out,
             std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_number_integer()) {
        error = std::string("member '") + key + "' is not an integer";
        return false;
    }
    // Unsigned values above `hi` are caught before the signed conversion, which could wrap:
    // 18446744073709551615 would become -1 and pass as a rank. They become `hi + 1` and fail the
    // range check below, so `hi` must be non-negative and less than the int64 maximum.
    std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
                         ? hi + 1
                         : it->get<std::int64_t>();
    if (v < lo || v > hi) {
        error = std::string("member '") + key + "' is out of range";
        return false;
    }
    out = v;
    return true;
}

bool ReadText(const json& obj, const char* key, std::string& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("member '") + key + "' is not text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadRank(const json& obj, const char* key, int& out, std::string& error) {
    // Seeding `v` from `out` keeps the existing default when the member is missing; the bounds
    // make the cast back to int lossless.
    std::int64_t v = out;
    if (!ReadInt(obj, key, -1, 2147483647, v, error)) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::string EncodeRows(const std::vector<Infor>& rows) {
    json arr = json::array();
    for (const Infor& r : rows) arr.push_back(RowJson(r));
    // The replace handler turns invalid UTF-8 into U+FFFD; the default handler would throw on such
    // a name.
    return arr.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string EncodeReply(int topGlobal, int topCountry, int status, const std::string& rowsJson,
                        const std::string& token) {
    // `rowsJson` is inserted verbatim, so it must already be a complete JSON array, "[]" for no
    // rows.
    std::string out = "{\"top_global\":" + std::to_string(topGlobal) +
                      ",\"top_country\":" + std::to_string(topCountry) +
                      ",\"status\":" + std::to_string(status) + ",\"data\":" + rowsJson;
    // Dumping the token as a JSON value adds the quotes and escapes.
    if (!token.empty()) out += ",\"token\":" + json(token).dump();
    out += "}";
    return out;
}

std::string EncodePlayerData(const PlayerData& data) {
    return EncodeReply(data.top_global, data.top_country, data.status, EncodeRows(data.data), data.token);
}

bool DecodePlayerData(std::string_view body, PlayerData& out, std::string& error) {
    json doc = json::parse(body.begin(), body.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "reply is not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "reply is not a JSON object";
        return false;
    }
    // Everything is read into a local, so `out` keeps its old contents on failure; one bad row
    // rejects the whole reply.
    PlayerData result;
    std::int64_t status = 0;
    if (!ReadRank(doc, "top_global", result.top_global, error) ||
        !ReadRank(doc, "top_country", result.top_country, error) ||
        !ReadInt(doc, "status", -2147483648LL, 2147483647, status, error) ||
        !ReadText(doc, "token", result.token, error))
        return false;
    result.status = static_cast<int>(status);
    auto data = doc.find("data");
    if (data != doc.end() && !data->is_null()) {
        if (!data->is_array()) {
            error = "member 'data' is not a list";
            return false;
        }
        for (const json& row : *data) {
            if (!row.is_object()) {
                error = "a row of 'data' is not an object";
                return false;
            }
            Infor r;
            std::int64_t level = 0;
            if (!ReadText(row, "userId", r.userId, error) || !ReadText(row, "name", r.name, error) ||
                !ReadText(row, "country", r.country, error) ||
                !ReadInt(row, "money", -kMaxMoney - 1, kMaxMoney, r.money, error) ||
                !ReadInt(row, "level", 0, kMaxLevel, level, error) || !ReadRank(row, "top", r.top, error))
                return false;
            r.level = static_cast<int>(level);
            result.data.push_back(std::move(r));
        }
    }
    out = std::move(result);
    return true;
}

// Returns 0 for empty text, so callers that need content must test for at least 1, not just for
// -1.
int Utf8Length(std::string_view s) {
    int count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return -1;
        }
        if (i + len > s.size()) return -1;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return -1;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static const std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // `kMin` is indexed by sequence length: C0 80 decodes to 0, below the two-byte minimum
        // 0x80, and is refused.
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        i += len;
        ++count;
    }
    return count;
}

namespace {
// Expects valid UTF-8, which both callers check first: the byte after C2 is then at least 0x80, so
// testing the upper bound is enough.
bool HasControl(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // C1 controls U+0080..U+009F are encoded as C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F) return true;
    }
    return false;
}
}  // namespace

bool IsValidName(std::string_view name) {
    int n = Utf8Length(name);
    return n >= 1 && n <= kMaxNameChars && !HasControl(name);
}

bool IsValidUserId(std::string_view id) {
    // The limit here is in bytes, unlike the code point limit for names.
    return !id.empty() && id.size() <= static_cast<std::size_t>(kMaxIdBytes) && Utf8Length(id) >= 1 &&
           !HasControl(id);
}

std::string NormaliseCountry(std::string_view country) {
    std::string out(country);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsValidCountry(std::string_view country) {
    // This match is case-sensitive: "DEFAULT" fails unless it is normalised first, while
    // two-letter codes pass in either case.
    if (country == kDefaultCountry) return true;
    if (country.size() != 2) return false;
    for (char c : country)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace wire
