// The balance report: the built-in player at two skills over levels and seeds, normal and troll,
// as a table on stdout and a win-rate chart in an SVG file.
//
//   balance [--game NOTEDASH] [--levels 1-25] [--seeds 1-5] [--svg balance.svg] [--save RUNS.jsonl]
//   balance --from RUNS.jsonl... [--svg FILE]    sums runs a batch wrote before
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceReport.h"

namespace {

// The batch's stdout; the command is run without a shell.
bool RunBatch(const std::vector<std::string>& args, std::string& out) {
    // fds[0] is the end this process reads, fds[1] the end the child writes its stdout into.
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Only stdout is redirected; the child's stderr stays the one this process has, so its
        // messages are never mixed into `out`.
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        // execv wants a null-terminated array of char pointers. They point into `args`, which
        // lives in the child's own copy of memory until execv replaces it.
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and the stdio buffers
        // copied from the parent, which would otherwise be flushed twice; 127 tells the parent
        // that the program never started.
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop would never see the end of the
    // output.
    close(fds[1]);
    char buf[65536];
    // Drained to the end before waitpid: a child that fills the pipe blocks until someone reads,
    // so waiting first could hang both.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal, or one that exits with 2 or 127, counts as not played. Other
    // codes keep the output, even a non-zero one such as 1.
    return WIFEXITED(status) && WEXITSTATUS(status) != 127 && WEXITSTATUS(status) != 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Started as build/balance, the default is build/notedash. execv does no PATH search, so
    // --game needs a path too.
    std::string game = (std::filesystem::path(argv[0]).parent_path() / "notedash").string();
    std::string levels = "1-25", seeds = "1-5", svg = "balance.svg", save;
    std::vector<std::string> from;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` on to the value, so the loop does not read it again as a flag. Whatever comes
        // next is taken, even if it starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "balance: %s wants a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--game")
            game = value();
        else if (a == "--levels")
            levels = value();
        else if (a == "--seeds")
            seeds = value();
        else if (a == "--svg")
            svg = value();
        else if (a == "--save")
            save = value();
        else if (a == "--from")
            from.push_back(value());
        else {
            std::fprintf(stderr, "balance: unknown flag %s (see the head of app/balance_main.cpp)\n",
                         a.c_str());
            return 2;
        }
    }
    BalanceReport report;
    std::string all;
    if (!from.empty()) {
        // The files are joined in the order given with nothing put between them, so each one has
        // to end its last line itself.
        for (const std::string& f : from) {
            std::ifstream in(f, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "balance: cannot read %s\n", f.c_str());
                return 1;
            }
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
    } else {
        // Four batches, one after another: novice normal, novice troll, decent normal, decent
        // troll. The first that fails ends the program before any table or chart is written.
        for (const char* skill : {"novice", "decent"})
            for (bool troll : {false, true}) {
                std::vector<std::string> args{game, "--levels", levels, "--seeds", seeds, "--skill", skill};
                if (troll) args.push_back("--troll");
                std::string out;
                if (!RunBatch(args, out)) {
                    std::fprintf(stderr, "balance: %s did not play the batch (levels %s, seeds %s)\n",
                                 game.c_str(), levels.c_str(), seeds.c_str());
                    return 1;
                }
                all += out;
            }
    }
    AddBalanceRuns(all, report);
    std::fputs(BalanceTable(report).c_str(), stdout);
    // Writes the raw text the report was built from; together with --from it merges several files
    // into one.
    if (!save.empty()) std::ofstream(save, std::ios::binary) << all;
    std::ofstream out(svg, std::ios::binary | std::ios::trunc);
    out << BalanceSvg(report);
    // A failed open leaves the stream in its failed state, so this test covers that as well as a
    // failed write. The table is already printed by then.
    if (!out) {
        std::fprintf(stderr, "balance: cannot write %s\n", svg.c_str());
        return 1;
    }
    // On stderr, so that stdout carries the table alone.
    std::fprintf(stderr, "balance: the chart is in %s\n", svg.c_str());
    return 0;
}
