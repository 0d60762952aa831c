/*
 * Resets process-wide preference and log state around a test; teardown closes the store before it
 * deletes the folder that holds the store's file.
 */
#pragma once
// A fresh temporary data folder per test, a captured log, and the store closed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "notedash-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the folder's name can be read from pattern only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        storePath = (dir / "data" / "prefs.db").string();
        log = std::make_shared<MemoryLogSink>();
        Debug::AddSink(log);
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }

    void TearDown() override {
        PlayerPrefs::Close();
        Debug::RemoveSink(log);
        // With an error code, a failed cleanup does not throw out of teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    std::string storePath;
    std::shared_ptr<MemoryLogSink> log;
};
