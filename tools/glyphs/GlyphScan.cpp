/*
 * Collects the characters above ASCII that stand in the literals of C++ sources and the strings of
 * JSON files, each with the file and line where its literal starts. TextFolders picks the folders
 * under a root, and ScanTree lists their files and hands each text to FromCpp or FromJson. Both
 * turn a literal with its escapes into UTF-8 bytes first and then pass the whole to AddUtf8, so a
 * character is found whether it was typed directly or escaped. Found gathers the results of all
 * the files.
 */
#include "tools/glyphs/GlyphScan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace GlyphScan {

namespace {

// Plain ranges depend on no locale and accept a negative char, which the isalnum family doesn't.
bool IsIdent(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads up to `max` hex digits at s[i]; advances i.
uint32_t ReadHex(std::string_view s, size_t& i, size_t max) {
    // Eight digits fill the 32 bits, and no caller asks for more. Without a digit the result is 0
    // and i stays where it was.
    uint32_t v = 0;
    for (size_t k = 0; k < max && i < s.size() && HexValue(s[i]) >= 0; ++k, ++i) v = v * 16 + HexValue(s[i]);
    return v;
}

// Adds every character of the UTF-8 bytes above ASCII; malformed bytes are skipped.
void AddUtf8(std::string_view bytes, const std::string& where, Found& out) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto c = static_cast<uint8_t>(bytes[i]);
        // The lead byte gives the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4. A stray
        // continuation byte or an invalid lead gives 0.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len <= 1 || i + len > bytes.size()) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x7F >> 2 = 0x1F, which
        // leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        uint32_t cp = c & (0x7F >> len);
        bool ok = true;
        for (size_t k = 1; k < len && ok; ++k) {
            auto b = static_cast<uint8_t>(bytes[i + k]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            // Moves on by one byte, not by len, so a good character right after a broken lead is
            // still found.
            ++i;
            continue;
        }
        i += len;
        // Drops two-byte forms of ASCII, surrogates and values past the end of Unicode, which the
        // bit pattern alone would let through.
        if (cp >= 0x80 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) out.emplace(cp, where);
    }
}

std::string At(const std::string& where, int line) {
    return where + ":" + std::to_string(line);
}

// The body of a quoted C++ literal starting after its opening quote, escapes decoded into bytes.
// Stops after the closing quote, or at the end of the line when there is none.
std::string CppLiteral(std::string_view s, size_t& i, char quote) {
    std::string bytes;
    while (i < s.size() && s[i] != quote && s[i] != '\n') {
        // A backslash that is the last byte of the text has nothing to escape and is kept as it
        // is.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            bytes += s[i++];
            continue;
        }
        char e = s[i + 1];
        i += 2;
        switch (e) {
            case 'n':
                bytes += '\n';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'r':
                bytes += '\r';
                break;
            case 'x':
                // A hex escape adds one raw byte. A character written as \xC3\xA9 comes together
                // when AddUtf8 reads the finished bytes.
                bytes += static_cast<char>(ReadHex(s, i, 8) & 0xFF);
                break;
            case 'u':
                bytes += EncodeUtf8(ReadHex(s, i, 4));
                break;
            case 'U':
                bytes += EncodeUtf8(ReadHex(s, i, 8));
                break;
            case '\n':
                break;  // a continued line
            default:
                if (e >= '0' && e <= '7') {
                    uint32_t v = e - '0';
                    // The first digit is already in v and an octal escape has three at most: \101
                    // gives 65.
                    for (int k = 0; k < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k)
                        v = v * 8 + (s[i++] - '0');
                    bytes += static_cast<char>(v & 0xFF);
                } else {
                    bytes += e;  // \\ \" \' \? and the rest stand for themselves
                }
        }
    }
    if (i < s.size() && s[i] == quote) ++i;
    return bytes;
}

}  // namespace

std::vector<std::string> TextFolders(const std::string& root) {
    static const char* const kShowNothing[] = {"render", "tests",   "tools",  "bench",
                                               "docs",   "scripts", "server", "cmake"};
    std::vector<std::string> folders;
    std::error_code ec;
    // The calls that take ec don't throw, so a root that can't be opened gives an empty list.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!it->is_directory(ec) || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0) continue;
        if (fs::exists(it->path() / "CMakeCache.txt", ec)) continue;  // a build folder of any name
        if (std::find(std::begin(kShowNothing), std::end(kShowNothing), name) != std::end(kShowNothing))
            continue;
        folders.push_back(name);
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Writes one to four bytes by the size of cp: 0xE9 becomes C3 A9. Above 0x10FFFF the result is
// empty. Surrogates do get three bytes here, and AddUtf8 drops them later.
std::string EncodeUtf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Comments are tested for outside literals, since a literal is consumed whole once its quote is
// met. So a quote in a comment opens nothing, and // inside a string hides nothing.
void FromCpp(std::string_view s, const std::string& where, Found& out) {
    size_t i = 0;
    int line = 1;
    // Spans that are jumped over in one go have their newlines added here. The newline that ends a
    // // comment is left for the main loop to count.
    auto countLines = [&](size_t from, size_t to) {
        line += static_cast<int>(std::count(s.begin() + from, s.begin() + to, '\n'));
    };
    while (i < s.size()) {
        char c = s[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            end = end == std::string_view::npos ? s.size() : end + 2;
            countLines(i, end);
            i = end;
            continue;
        }
        if (c != '"' && c != '\'') {
            line += c == '\n';
            ++i;
            continue;
        }
        // Looks back over the identifier characters before the quote, which tells a raw string
        // prefix or a number from a plain literal.
        size_t b = i;
        while (b > 0 && IsIdent(s[b - 1])) --b;
        std::string_view prefix = s.substr(b, i - b);
        if (c == '\'' && !prefix.empty() && prefix[0] >= '0' && prefix[0] <= '9') {
            ++i;  // a digit separator: 1'000
            continue;
        }
        const int startLine = line;
        ++i;
        if (c == '"' && !prefix.empty() && prefix.back() == 'R' &&
            (prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR")) {
            size_t open = s.find('(', i);
            if (open == std::string_view::npos) break;
            // R"x( ends at )x", so the delimiter between quote and bracket is part of the search.
            // Escapes in a raw string stay undecoded, as the language has it.
            std::string close = ")" + std::string(s.substr(i, open - i)) + "\"";
            size_t end = s.find(close, open + 1);
            if (end == std::string_view::npos) end = s.size();
            AddUtf8(s.substr(open + 1, end - open - 1), At(where, startLine), out);
            // An unclosed raw string has end at the text's size, and the min keeps next from
            // running past it.
            size_t next = std::min(s.size(), end + close.size());
            countLines(i, next);
            i = next;
            continue;
        }
        size_t from = i;
        std::string bytes = CppLiteral(s, i, c);
        countLines(from, i);
        AddUtf8(bytes, At(where, startLine), out);
    }
}

void FromJson(std::string_view s, const std::string& where, Found& out) {
    int line = 1;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i++];
        if (c == '\n') ++line;
        if (c != '"') continue;
        const int startLine = line;
        std::string bytes;
        uint32_t highSurrogate = 0;
        while (i < s.size() && s[i] != '"') {
            if (s[i] == '\n') ++line;  // not valid JSON; counted so later places stay right
            if (s[i] != '\\' || i + 1 >= s.size()) {
                bytes += s[i++];
                continue;
            }
            char e = s[i + 1];
            i += 2;
            if (e != 'u') {
                // Other escapes such as \b leave just their letter, which does no harm because
                // AddUtf8 ignores ASCII.
                bytes += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                continue;
            }
            uint32_t cp = ReadHex(s, i, 4);
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                highSurrogate = cp;
                continue;
            }
            if (cp >= 0xDC00 && cp <= 0xDFFF) {
                if (highSurrogate)
                    bytes += EncodeUtf8(0x10000 + ((highSurrogate - 0xD800) << 10) + (cp - 0xDC00));
                highSurrogate = 0;
                continue;
            }
            highSurrogate = 0;
            bytes += EncodeUtf8(cp);
        }
        if (i < s.size()) ++i;
        AddUtf8(bytes, At(where, startLine), out);
    }
}

// Stops at the first failure with error set. What was already added to out and files stays there.
// files, which may be null, receives the folders walked as well as the files read.
bool ScanTree(const std::string& root, const std::vector<std::string>& folders, Found& out,
              std::vector<std::string>* files, std::string& error) {
    std::vector<fs::path> paths;
    for (const std::string& folder : folders) {
        fs::path dir = fs::path(root) / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            error = "no folder " + dir.string();
            return false;
        }
        if (files) files->push_back(dir.string());
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_directory(ec)) {
                if (files) files->push_back(it->path().string());
                continue;
            }
            std::string ext = it->path().extension().string();
            if (ext == ".cpp" || ext == ".h" || ext == ".json") paths.push_back(it->path());
        }
        // A failed increment ends the loop above just as reaching the end does, and ec tells the
        // two apart.
        if (ec) {
            error = "cannot list " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tests the file stream and not text: an empty file puts text into a failed state, yet it
        // counts as read.
        if (!in) {
            error = "cannot read " + p.string();
            return false;
        }
        // Places are relative to root and use forward slashes, so they read the same on every
        // platform.
        std::string where = fs::relative(p, root).generic_string();
        if (p.extension() == ".json")
            FromJson(text.str(), where, out);
        else
            FromCpp(text.str(), where, out);
        if (files) files->push_back(p.string());
    }
    return true;
}

}  // namespace GlyphScan
