// The draw command as a shell runs it: shards of a run that together are the whole run, the
// progress line that only a terminal sees, and the bound on --jobs with the real failure
// named when the system refuses a worker.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DrawCommand.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

struct DrawRun {
    int status = -1;
    std::string out, err;
};

class DrawCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("lotto-draw-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path File(const std::string& name) const { return folder_ / name; }

    // Runs `lotto-machine draw args...`, stdout and stderr into files of their own; with
    // `openFiles`, the process may hold no more files than that.
    DrawRun Draw(std::vector<std::string> args, rlim_t openFiles = 0) const {
        args.insert(args.begin(), {LOTTO_BINARY, "draw"});
        const fs::path out = File("stdout"), err = File("stderr");
        pid_t pid = fork();
        if (pid == 0) {
            if (openFiles) {
                rlimit limit{openFiles, openFiles};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            Redirect(out, 1);
            Redirect(err, 2);
            Exec(args);
        }
        DrawRun run;
        run.status = testgame::WaitGame(pid);
        run.out = testgame::ReadText(out);
        run.err = testgame::ReadText(err);
        return run;
    }

    // The same with standard error on a terminal: `terminal` is what the terminal showed.
    DrawRun DrawOnTerminal(std::vector<std::string> args, std::string& terminal) const {
        args.insert(args.begin(), {LOTTO_BINARY, "draw"});
        const fs::path out = File("stdout");
        int master = -1;
        pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (pid == 0) {
            Redirect(out, 1);
            Exec(args);
        }
        EXPECT_GT(pid, 0);
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;  // EIO: the child has closed the terminal
            terminal.append(buffer, static_cast<size_t>(n));
        }
        close(master);
        DrawRun run;
        run.status = testgame::WaitGame(pid);
        run.out = testgame::ReadText(out);
        return run;
    }

  private:
    static void Redirect(const fs::path& file, int fd) {
        int f = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(f, fd);
        close(f);
    }
    [[noreturn]] static void Exec(std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }

    fs::path folder_;
};

// A CSV's draws by index, every column but the wall time (which no two runs share).
std::map<int, std::string> Draws(const std::string& csv) {
    std::map<int, std::string> draws;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("draw,", 0) == 0) continue;
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        if (fields.size() < 10) {
            ADD_FAILURE() << "no draw: " << line;
            continue;
        }
        fields[7].clear();  // wall_s
        std::string kept;
        for (const auto& f : fields) kept += f + ",";
        draws[std::stoi(fields[0])] = kept;
    }
    return draws;
}

TEST_F(DrawCommand, ShardsTogetherAreTheWholeRunDrawForDraw) {
    const std::vector<std::string> run = {"--mode",  "sel5in60", "--seed", "9",
                                          "--draws", "7",        "--csv"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), run.begin(), run.end());
        return more;
    };
    const DrawRun whole = Draw(run);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const auto all = Draws(whole.out);
    ASSERT_EQ(all.size(), 7u);

    // Shard K of 3 plays the draws K-1, K+2, ... with the seeds of the whole run; one of
    // them in worker processes.
    std::vector<std::string> files;
    for (int k = 1; k <= 3; ++k) {
        const DrawRun shard =
            Draw(with({"--shard", std::to_string(k) + "/3", "--jobs", k == 2 ? "2" : "1"}));
        ASSERT_EQ(shard.status, 0) << shard.err;
        EXPECT_NE(shard.err.find("shard " + std::to_string(k) + "/3 of the run's 7 draws"),
                  std::string::npos)
            << shard.err;
        for (const auto& [index, draw] : Draws(shard.out)) {
            EXPECT_EQ(index % 3, k - 1) << draw;
            EXPECT_EQ(draw, all.at(index));
        }
        files.push_back(File("shard-" + std::to_string(k) + ".csv").string());
        std::ofstream(files.back()) << shard.out;
    }
    // Merged (in any order of the files), they are the whole run again.
    const DrawRun merged = Draw({"--read-csv", files[2], files[0], files[1], "--csv"});
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(Draws(merged.out), all);
    EXPECT_NE(merged.err.find("7 draws read from 3 files"), std::string::npos) << merged.err;

    // A shard left out, or one given twice, is refused.
    const DrawRun gap = Draw({"--read-csv", files[0], files[2]});
    EXPECT_EQ(gap.status, 1);
    EXPECT_NE(gap.err.find("draw 1 is in none of the files"), std::string::npos) << gap.err;
    const DrawRun twice = Draw({"--read-csv", files[0], files[1], files[2], files[1]});
    EXPECT_EQ(twice.status, 1);
    EXPECT_NE(twice.err.find("draw 1 comes twice"), std::string::npos) << twice.err;
}

TEST_F(DrawCommand, ShowsItsProgressOnlyOnATerminal) {
    for (const char* jobs : {"1", "2"}) {
        const std::vector<std::string> args = {"--mode", "sel5in60", "--draws",
                                               "2",      "--jobs",   jobs};
        std::string terminal;
        const DrawRun shown = DrawOnTerminal(args, terminal);
        ASSERT_EQ(shown.status, 0) << terminal;
        // Rewritten in place from the start, ending on the whole run.
        EXPECT_NE(terminal.find("\r0/2 draws, 0 stuck, 0 restarts"), std::string::npos) << terminal;
        EXPECT_NE(terminal.find("\r2/2 draws, "), std::string::npos) << terminal;
        EXPECT_NE(terminal.find(" draws/s, done in "), std::string::npos) << terminal;
        EXPECT_EQ(shown.out.find("draws/s"), std::string::npos) << shown.out;
        EXPECT_NE(shown.out.find("completed=2"), std::string::npos) << shown.out;

        const DrawRun piped = Draw(args);
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.err, "") << "jobs " << jobs;
        EXPECT_EQ(piped.out.find('\r'), std::string::npos);
    }
}

TEST_F(DrawCommand, JobsHaveABoundAndARefusedWorkerIsNamed) {
    const DrawRun many = Draw({"--mode", "sel5in60", "--draws", "300", "--jobs", "257"});
    EXPECT_EQ(many.status, 2);
    EXPECT_NE(many.err.find("--jobs 257: give a whole number from 1 to 256"), std::string::npos)
        << many.err;

    // Each worker holds a pipe: with twelve files a process cannot start twenty.
    const DrawRun starved = Draw({"--mode", "sel5in60", "--draws", "20", "--jobs", "20"}, 12);
    EXPECT_EQ(starved.status, 1);
    EXPECT_NE(starved.err.find("cannot start draw worker"), std::string::npos) << starved.err;
    EXPECT_NE(starved.err.find("pipe: Too many open files (this process may hold 12 open files, "
                               "ulimit -n); run again with fewer --jobs"),
              std::string::npos)
        << starved.err;
}

TEST(DrawOptions, ShardsPlotsAndFilesAreReadOrRefusedWithTheFix) {
    const struct {
        std::vector<std::string> args;
        const char* says;  // "" when the options are good
        std::vector<int> indices;
    } cases[] = {
        {{"--mode", "sel5in60", "--draws", "10", "--shard", "2/4"}, "", {1, 5, 9}},
        {{"--mode", "sel5in60", "--draws", "3", "--shard", "3/3"}, "", {2}},
        {{"--mode", "sel5in60", "--draws", "3", "--shard", "4/5"}, "leave this shard none", {}},
        {{"--mode", "sel5in60", "--shard", "0/4"}, "give K/N", {}},
        {{"--mode", "sel5in60", "--shard", "5/4"}, "give K/N", {}},
        {{"--mode", "sel5in60", "--shard", "1/"}, "give K/N", {}},
        {{"--mode", "sel5in60", "--shard", "1/4/2"}, "give K/N", {}},
        {{"--read-csv", "a.csv", "--shard", "1/2"}, "give one of them", {}},
        {{"--mode", "sel5in60", "--plot", "a.svg"}, "add --fairness", {}},
        {{"--mode", "sel5in60", "--jobs", "0"}, "from 1 to 256", {}},
        {{"--mode", "sel5in60", "--read-csv"}, "--read-csv needs a value", {}},
    };
    for (const auto& c : cases) {
        app::DrawOptions o;
        std::string error;
        const bool read = app::ParseDrawOptions(c.args, o, error);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(read, std::string(c.says).empty()) << line << error;
        if (read)
            EXPECT_EQ(app::DrawIndices(o), c.indices) << line;
        else
            EXPECT_NE(error.find(c.says), std::string::npos) << line << error;
    }
    // Every word after --read-csv up to the next option is a file.
    app::DrawOptions o;
    std::string error;
    ASSERT_TRUE(app::ParseDrawOptions(
        {"--read-csv", "a.csv", "b.csv", "--fairness", "--read-csv", "c.csv"}, o, error))
        << error;
    EXPECT_EQ(o.readCsv, (std::vector<std::string>{"a.csv", "b.csv", "c.csv"}));
    EXPECT_TRUE(o.fairness);
}

}  // namespace
