#pragma once
// The declared-names scan: the places where the game passes a tag, a template, a stored key or an
// event name must pass a declared constant (game/Tags.h, game/TemplateNames.h, the key table, the
// event table), never a string literal. A regex finds each call site; the argument that carries
// the name is then read up to its comma and must hold no literal. Comments and the insides of
// literals are blanked first, so neither can match.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace NameScan {

struct Offence {
    std::string file;
    int line = 0;
    std::string kind;  // "tag", "template", "key", "event"
    std::string name;  // the literal as written, quotes dropped

    std::string Message() const {
        return file + ":" + std::to_string(line) + ": the " + kind + " \"" + name +
               "\" is a literal; pass its declared constant (docs/architecture.md, \"Declared names\")";
    }
    bool operator==(const Offence& o) const {
        return file == o.file && line == o.line && kind == o.kind && name == o.name;
    }
};

inline void PrintTo(const Offence& o, std::ostream* os) {
    *os << o.Message();
}

// The text with comments turned to spaces and every character inside a string or character
// literal turned to '_' (newlines kept, so offsets and lines stay), for matching.
inline std::string Mask(const std::string& s) {
    std::string out = s;
    size_t i = 0;
    const size_t n = s.size();
    auto blank = [&](size_t from, size_t to, char with) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = with;
    };
    while (i < n) {
        if (s.compare(i, 2, "//") == 0) {
            size_t end = s.find('\n', i);
            if (end == std::string::npos) end = n;
            blank(i, end, ' ');
            i = end;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t end = s.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            blank(i, end, ' ');
            i = end;
        } else if (s[i] == 'R' && i + 1 < n && s[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
            size_t open = s.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            size_t end = s.find(close, open);
            end = end == std::string::npos ? n : end + close.size();
            blank(i + 2, end - 1, '_');
            i = end;
        } else if (s[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) &&
                   i + 1 < n && std::isalnum(static_cast<unsigned char>(s[i + 1]))) {
            ++i;  // a digit separator: 60'000
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i];
            size_t k = i + 1;
            while (k < n && s[k] != quote && s[k] != '\n') k += s[k] == '\\' ? 2 : 1;
            blank(i + 1, k, '_');
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The argument `index` of the call whose '(' is at `open`, as [begin, end) in the text.
inline std::pair<size_t, size_t> Argument(const std::string& masked, size_t open, int index) {
    int depth = 0, arg = 0;
    size_t begin = open + 1;
    for (size_t i = open + 1; i < masked.size(); ++i) {
        const char c = masked[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == ',' || c == ')')) {
            if (arg == index) return {begin, i};
            if (c == ')') break;
            ++arg;
            begin = i + 1;
        }
    }
    return {std::string::npos, std::string::npos};
}

struct Rule {
    const char* kind;
    std::regex call;  // ends at the call's '('
    int argument = 0;
    const char* onlyIfMentions = nullptr;  // the rule applies to files naming this
};

inline const std::vector<Rule>& CallRules() {
    static const std::vector<Rule> rules = {
        {"tag", std::regex(R"(\b(CompareTag|FindWithTag|FindGameObjectsWithTag)\s*\()")},
        {"tag", std::regex(R"(\bMark\s*\()"), 1},  // content's Mark(object, tag, layer)
        {"template", std::regex(R"(\bSpawn\s*\()")},
        {"template", std::regex(R"(\badd\s*\()"), 0, "AddTemplate"},
        {"template", std::regex(R"(\bRegister\s*\()"), 0, "TemplateRegistry"},
        {"key", std::regex(R"(\bPlayerPrefs::(Get|Set)(Int|Float|String)\s*\()")},
        {"key", std::regex(R"(\bPlayerPrefs::(HasKey|DeleteKey)\s*\()")},
        {"key", std::regex(R"(\b(get|set)(Int|Float|String|IntInRange)\s*\()")},  // PlayerPrefsBase
        {"key",
         std::regex(
             R"(\b(GetPlayerPrefs\w*ByKey|SavePlayerPrefs\w*ByKeyValue|IfFirstCheckPlayerPrefs|GetDateTimeFromPlayerPrefs)\s*\()")},
        {"event", std::regex(R"(\b(LogEvent\w*|logEvent|LogSdk)\s*\()")},
    };
    return rules;
}

// Assignments and comparisons: a tag compared with or set to a literal, a registry field given one.
struct LineRule {
    const char* kind;
    std::regex pattern;  // group 1 is the literal's opening quote
};

inline const std::vector<LineRule>& LineRules() {
    static const std::vector<LineRule> rules = {
        {"tag", std::regex(R"(\b(?:tag|\w+Tag)\s*(?:==|!=|=)\s*(")_*")")},
        {"tag", std::regex(R"((")_*"\s*(?:==|!=)\s*[\w.>()-]*?\b(?:tag|\w+Tag)\b)")},
        {"key", std::regex(R"(\.remoteFlag\s*=\s*(")_*")")},
        {"event", std::regex(R"(\.openEvent\s*=\s*(")_*")")},
    };
    return rules;
}

inline int LineOf(const std::string& text, size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

// The literal starting at the quote `pos` of the original text.
inline std::string LiteralAt(const std::string& text, const std::string& masked, size_t pos) {
    size_t end = masked.find('"', pos + 1);
    if (end == std::string::npos) end = text.size();
    return text.substr(pos + 1, end - pos - 1);
}

inline std::vector<Offence> ScanSource(const std::string& file, const std::string& text) {
    std::vector<Offence> out;
    const std::string masked = Mask(text);
    for (const Rule& rule : CallRules()) {
        if (rule.onlyIfMentions && masked.find(rule.onlyIfMentions) == std::string::npos) continue;
        for (auto it = std::sregex_iterator(masked.begin(), masked.end(), rule.call);
             it != std::sregex_iterator(); ++it) {
            const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
            auto [begin, end] = Argument(masked, open, rule.argument);
            if (begin == std::string::npos) continue;
            const size_t quote = masked.find('"', begin);
            if (quote == std::string::npos || quote >= end) continue;
            out.push_back({file, LineOf(text, quote), rule.kind, LiteralAt(text, masked, quote)});
        }
    }
    for (const LineRule& rule : LineRules()) {
        for (auto it = std::sregex_iterator(masked.begin(), masked.end(), rule.pattern);
             it != std::sregex_iterator(); ++it) {
            const size_t quote = static_cast<size_t>(it->position(1));
            out.push_back({file, LineOf(text, quote), rule.kind, LiteralAt(text, masked, quote)});
        }
    }
    std::sort(out.begin(), out.end(), [](const Offence& a, const Offence& b) {
        return a.line != b.line ? a.line < b.line : a.kind < b.kind;
    });
    return out;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Folders the scan leaves out: hidden ones, the build folders, and the top-level folders without
// game code (the tests and benchmarks use names of their own stand-ins).
inline bool Skipped(const std::filesystem::path& dir, int depth) {
    const std::string name = dir.filename().string();
    if (name.empty() || name[0] == '.') return true;
    return depth == 0 && (name.rfind("build", 0) == 0 || name == "assets" || name == "docs" ||
                          name == "tests" || name == "bench");
}

// Every source of the tree under `root`, in path order: (relative path, text).
inline std::vector<std::pair<std::string, std::string>> Sources(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (Skipped(it->path(), it.depth())) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        files.push_back({fs::relative(it->path(), root).generic_string(), ReadFile(it->path())});
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::vector<Offence> ScanTree(const std::filesystem::path& root) {
    std::vector<Offence> out;
    for (const auto& [file, text] : Sources(root)) {
        std::vector<Offence> found = ScanSource(file, text);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

}  // namespace NameScan
