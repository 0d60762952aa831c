#pragma once
// Finds the characters the game's texts use: every character beyond ASCII in the string and
// character literals of the C++ sources (comments skipped, escapes decoded) and in the strings of
// the JSON assets. The font's glyph set is built from it, and a test checks the atlas against it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace GlyphScan {

// Each character found, with the first place that uses it ("content/MenuPanels.cpp:71").
using Found = std::map<uint32_t, std::string>;

// The folders of `root` whose texts the game shows or may show: every top-level folder but those
// that show nothing in the game (render/ draws texts but writes none; tests, tools, benchmarks,
// docs, the server), hidden ones and build folders. A new folder of game code is scanned without
// an edit here.
std::vector<std::string> TextFolders(const std::string& root);

void FromCpp(std::string_view source, const std::string& where, Found& out);
void FromJson(std::string_view json, const std::string& where, Found& out);

// Scans every .cpp and .h (C++) and .json file under `folders` of `root`, in name order. `files`
// gets every file and folder visited (for a build's dependency list). False, with `error` set,
// when a folder or file cannot be read.
bool ScanTree(const std::string& root, const std::vector<std::string>& folders, Found& out,
              std::vector<std::string>* files, std::string& error);

std::string EncodeUtf8(uint32_t codepoint);

}  // namespace GlyphScan
