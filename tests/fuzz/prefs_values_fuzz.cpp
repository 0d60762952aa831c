// Stored values as another tool (or a damaged disk) could leave them: rows of any type tag and
// storage class under the game's keys, then read through the game's own readers. What must hold:
// no crash; the readers the key table gives a range (levels, the balance) answer inside it.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/ObjectAdsCf.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The list works twice: an input byte picks one of these twelve keys to plant a row under, and the
// loop at the end of the run reads each of them back as every type. Byte 14 gives 14 % 12 = 2, so
// game_res_gold; adding or moving a key changes what saved inputs mean.
const char* const kKeys[] = {"game_res_level",        "game_res_level_troll", "game_res_gold",
                             "game_res_isman",        "PlayerName",           "MusicSetting",
                             "count_xnspin",          "cf_fullNumover",       "cf_fullDeltatime",
                             "cf_open_ad_wait_first", "key_config_bgmusic",   "fuzz"};

// Cuts the input into fields. Past the end Byte gives 0 and Bytes gives what is left, so an input
// that stops in the middle of a row still makes a whole row.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool More() const { return p < end; }
    uint8_t Byte() { return p < end ? *p++ : 0; }
    std::string Bytes(size_t n) {
        n = std::min(n, static_cast<size_t>(end - p));
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const std::string path = fuzz::ScratchDir() + "/values/prefs.db";
    static bool opened = PlayerPrefs::Open(path);
    FUZZ_CHECK(opened, "the store did not open");
    // The store stays open between inputs, so rows of the last one must go first; otherwise a
    // failure would not repeat from its input alone.
    PlayerPrefs::DeleteAll();

    // A plain SQLite connection beside the store's own can plant tags and storage classes without
    // passing through PlayerPrefs' setters.
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "no second connection");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert,
                       nullptr);
    Reader in{data, data + size};
    while (in.More()) {
        uint8_t k = in.Byte();
        // Bytes 0 to 199 pick a listed key; 200 to 255 take a key of up to 15 bytes from the
        // input, which may be empty or hold NULs.
        std::string key = k < 200 ? kKeys[k % (sizeof kKeys / sizeof kKeys[0])] : in.Bytes(in.Byte() % 16);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // The cast makes the tag signed: byte 255 is stored as -1.
        sqlite3_bind_int64(insert, 2, static_cast<int8_t>(in.Byte()));
        std::string raw = in.Bytes(in.Byte() % 24);
        switch (in.Byte() % 5) {
            case 0: {
                int64_t v = 0;
                // Copies at most 8 bytes over a zeroed value, so a shorter field leaves the rest 0
                // and a longer one is cut. The double below is filled the same way and can come
                // out as an infinity or a NaN.
                std::memcpy(&v, raw.data(), std::min(raw.size(), sizeof v));
                sqlite3_bind_int64(insert, 3, v);
                break;
            }
            case 1: {
                double v = 0;
                std::memcpy(&v, raw.data(), std::min(raw.size(), sizeof v));
                sqlite3_bind_double(insert, 3, v);
                break;
            }
            case 2:
                sqlite3_bind_text(insert, 3, raw.data(), static_cast<int>(raw.size()), SQLITE_TRANSIENT);
                break;
            case 3:
                sqlite3_bind_blob(insert, 3, raw.data(), static_cast<int>(raw.size()), SQLITE_TRANSIENT);
                break;
            default:
                // sqlite3_reset keeps old bindings, so this branch has to bind NULL itself or the
                // row would carry the value of the one before.
                sqlite3_bind_null(insert, 3);
                break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // The statement goes before its connection: sqlite3_close refuses to close while one is still
    // open.
    sqlite3_finalize(insert);
    sqlite3_close(db);

    // The key table guards only what would break the game: the levels and the balance.
    FUZZ_CHECK(GameRes::Level() >= 1 && GameRes::LevelTroll() >= 1, "a level below 1");
    FUZZ_CHECK(GameRes::Gold() >= 0, "negative banked money");
    // From here on the answers are not checked; the reads only have to survive what was planted.
    GameRes::IsMan();
    PlayerPrefsUtil::MusicSetting();
    PlayerPrefsUtil::CountXnSpin();
    GameRes::PlayerName();
    ObjectAdsCf cf;
    cf.LoadFromStore();
    for (const char* key : kKeys) {
        PlayerPrefs::GetInt(key, 0);
        PlayerPrefs::GetFloat(key, 0);
        PlayerPrefs::GetString(key, "");
        PlayerPrefs::HasKey(key);
    }
    return 0;
}
