// The store file itself: the input is the bytes of prefs.db, opened as a run of the game opens it.
// What must hold: no crash or hang; the store always opens (a file that is not a usable store is
// moved aside and a fresh one started); what is written afterwards reads back; nothing in the file
// runs SQL of its own (triggers, views).
#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    namespace fs = std::filesystem;
    const std::string folder = fuzz::ScratchDir() + "/store";
    std::error_code ec;
    fs::remove_all(folder, ec);
    const std::string path = folder + "/prefs.db";
    fuzz::WriteFile(path, fuzz::Text(data, size));

    FUZZ_CHECK(PlayerPrefs::Open(path), "the store did not open: " + PlayerPrefs::Problem());
    FUZZ_CHECK(PlayerPrefs::SavesProgress() || !PlayerPrefs::Problem().empty(), "not saving, and no reason");
    // Whatever the file held, the game's reads answer something of the right type.
    PlayerPrefs::GetInt("game_res_level", 1);
    PlayerPrefs::GetFloat("ConfigSpeedLuckyWheel", 1);
    PlayerPrefs::GetString("PlayerName", "");
    if (PlayerPrefs::SavesProgress()) {
        PlayerPrefs::SetInt("fuzz_int", 4242);
        PlayerPrefs::SetString("fuzz_text", "abc");
        FUZZ_CHECK(PlayerPrefs::GetInt("fuzz_int") == 4242, "a write did not read back");
        FUZZ_CHECK(PlayerPrefs::GetString("fuzz_text") == "abc", "a write did not read back");
    }
    PlayerPrefs::Close();
    return 0;
}
