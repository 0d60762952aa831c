/*
 * Gives the fuzz targets their shared, process-wide state. The log counter, the scratch folder and
 * the booted game scene are each made on first use and then kept, because one process runs many
 * inputs. GameScene builds on the others: it quiets the log, then points the saved data and an
 * extra assets root into the scratch folder before it creates the engine.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "content/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "game/level/LoadMap.h"
#include "publisher/DesktopSdkConfig.h"

namespace fuzz {

namespace {

// The count is atomic, so lines written from different threads are not lost.
class CountingSink : public LogSink {
public:
    void Write(LogType, std::string_view) override { ++count; }
    std::atomic<size_t> count{0};
};

// An empty pointer means QuietLog has not run yet, which is how QuietLog knows to add its sink
// only once.
std::shared_ptr<CountingSink>& Counter() {
    static std::shared_ptr<CountingSink> sink;
    return sink;
}

struct Scratch {
    std::string path;
    Scratch() {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the same
        // string then holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "notedash-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder");
        path = pattern;
    }
    ~Scratch() {
        // The error code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void QuietLog() {
    if (Counter()) return;
    const char* keep = std::getenv("NOTEDASH_FUZZ_LOG");
    if (!keep || std::string(keep) != "1") Debug::SetStderrEnabled(false);
    Counter() = std::make_shared<CountingSink>();
    Debug::AddSink(Counter());
}

void ResetLogCount() {
    QuietLog();
    Counter()->count = 0;
}

size_t LogLinesSinceReset() {
    return Counter() ? Counter()->count.load() : 0;
}

const std::string& ScratchDir() {
    static Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) Fail("cannot write " + path);
}

// abort runs neither destructors nor atexit hooks, so the scratch folder stays on disk after a
// failed check.
void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string OverlayAssets() {
    return ScratchDir() + "/assets";
}

LoadMap& GameScene() {
    static Engine* engine = nullptr;  // static: the atexit hook below reaches it
    if (!engine) {
        QuietLog();
        Application::SetHeadless(true);
        Application::SetPersistentDataPath(ScratchDir() + "/data");
        std::filesystem::create_directories(OverlayAssets());
        Resources::SetRoots({Resources::DefaultAssetsDir(), OverlayAssets()});
        ConfigureDesktopSdk({});
        Content::SetSceneOptions({.showSplash = false});
        engine = new Engine(EngineOptions{.fixedDeltaTime = 0.02f, .seed = 1});  // lives to the end
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::kStartScene);
        // LoadMap appears only once frames have run, so up to 600 are stepped before giving up.
        for (int i = 0; i < 600 && !LoadMap::Instance(); ++i) engine->Frame();
        if (!LoadMap::Instance()) Fail("the game scene did not come up");
        // The scenes must go before the engine's registries do, as at the end of a game run.
        std::atexit([] {
            delete engine;
            engine = nullptr;
        });
    }
    return *LoadMap::Instance();
}

// Does nothing when no engine exists.
void RunFrames(int count) {
    if (Engine* e = Engine::Current())
        for (int i = 0; i < count; ++i) e->Frame();
}

}  // namespace fuzz
