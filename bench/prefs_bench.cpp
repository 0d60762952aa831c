// Cost of one settings write and one read, on the file store and on the in-memory fallback.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// A file store in a fresh temp folder for the life of one benchmark.
class TempStore {
public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "notedash-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_dir = pattern;
        PlayerPrefs::Open((m_dir / "prefs.db").string());
    }
    ~TempStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
};

void Fill() {
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
}

void BM_SetIntFile(benchmark::State& state) {
    TempStore store;
    Fill();
    int value = 0;
    for (auto _ : state) PlayerPrefs::SetInt("key42", ++value);
}
BENCHMARK(BM_SetIntFile);

void BM_GetIntFile(benchmark::State& state) {
    TempStore store;
    Fill();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("key42", -1));
}
BENCHMARK(BM_GetIntFile);

void BM_GetIntMissingFile(benchmark::State& state) {
    TempStore store;
    Fill();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("absent", -1));
}
BENCHMARK(BM_GetIntMissingFile);

void BM_SetStringFile(benchmark::State& state) {
    TempStore store;
    const std::string text(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) PlayerPrefs::SetString("doc", text);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetStringFile)->Arg(64)->Arg(16 << 10);

void BM_SetIntMemory(benchmark::State& state) {
    PlayerPrefs::Close();
    Fill();
    int value = 0;
    for (auto _ : state) PlayerPrefs::SetInt("key42", ++value);
}
BENCHMARK(BM_SetIntMemory);

void BM_GetIntMemory(benchmark::State& state) {
    PlayerPrefs::Close();
    Fill();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("key42", -1));
}
BENCHMARK(BM_GetIntMemory);

void BM_SaveFile(benchmark::State& state) {
    TempStore store;
    int value = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("key42", ++value);
        PlayerPrefs::Save();
    }
}
BENCHMARK(BM_SaveFile);

// Opening a store of N keys: the full integrity check and every row's checksum, which the open
// runs to find a damaged file before the game reads wrong values from it.
void BM_OpenFile(benchmark::State& state) {
    std::string path;
    {
        TempStore store;
        path = PlayerPrefs::Path();
        for (int i = 0; i < state.range(0); ++i) PlayerPrefs::SetString("key" + std::to_string(i), "value");
        PlayerPrefs::Close();
        for (auto _ : state) {
            PlayerPrefs::Open(path);
            state.PauseTiming();
            PlayerPrefs::Close();
            state.ResumeTiming();
        }
        PlayerPrefs::Open(path);
    }
    state.SetLabel("keys");
}
BENCHMARK(BM_OpenFile)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
