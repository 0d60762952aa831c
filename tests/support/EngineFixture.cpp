/*
 * Brings the engine up and down around a test, and manages temporary folders.
 */
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>

void EngineTest::SetUp() {
    Debug::SetStderrLevel(LogType::Warning);
    log = std::make_shared<MemoryLogSink>();
    Debug::AddSink(log);
    engine = std::make_unique<Engine>();
    SceneManager::RegisterScene(0, "Test", [](Scene&) {});
    SceneManager::LoadSceneNow(0);
}

void EngineTest::TearDown() {
    // The engine goes first, so whatever it logs while shutting down still reaches the sink.
    engine.reset();
    Debug::RemoveSink(log);
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "notedash-XXXXXX").string();
    // mkdtemp replaces the X characters in place, hence the writable buffer.
    char* made = mkdtemp(tmpl.data());
    m_path = made ? made : tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}
