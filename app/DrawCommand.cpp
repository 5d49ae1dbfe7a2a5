/*
 * Plays numbered draws, or reads saved ones, and prints them with a summary. RunDrawCommand parses
 * the options, opens the picture file, fills one list of draws, then lists, sums up and plots that
 * list. With one job the draws are played in this process; with more, Workers forks a child per
 * job, and each child sends its draws as text lines through its own pipe. Lines from different
 * children arrive in no fixed order, so the list is sorted by index before it is printed.
 */
#include "app/DrawCommand.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/DrawFormat.h"
#include "app/DrawProgress.h"
#include "app/FairnessPlot.h"
#include "app/FairnessReport.h"
#include "game/data/GameModes.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"

namespace app {

namespace {

const game::GameMode* ModeOf(const std::string& mode) {
    return game::GameModes::Shipped().Find(mode);
}

// Gives 0 for an unknown mode, which ParseDrawOptions takes as the sign of a bad --mode.
int HighestNumber(const std::string& mode) {
    const game::GameMode* m = ModeOf(mode);
    return m ? m->balls : 0;
}

// The numbers of a set, and the bonus (the lucky number) after them when the mode has one.
int SetCount(const std::string& mode) {
    const game::GameMode* m = ModeOf(mode);
    return m ? m->drawn : 0;
}
// The numbers hold the set first and the bonus last: with 6 drawn, a bonus exists only when there
// are 7 numbers, and it stands at position 6. The size test guards that access.
bool HasBonus(const std::string& mode, const DrawResult& r) {
    const game::GameMode* m = ModeOf(mode);
    return m && m->lucky && static_cast<int>(r.numbers.size()) > m->drawn;
}

// Leaves `out` alone on failure. The default ceiling keeps the index sums in DrawIndices inside an
// int: a start and a count at their highest make 200000000.
bool PositiveInt(const std::string& text, int& out, int most = 100000000) {
    auto v = platform::ParseWholeNumber(text, 1, most);
    if (!v) return false;
    out = static_cast<int>(*v);
    return true;
}

// One draw as a line between a worker and the parent; the same fields as the CSV.
std::string Encode(const NumberedDraw& d) {
    std::ostringstream out;
    // 17 significant digits bring a double back unchanged from text, so the trip through the pipe
    // costs no precision.
    out.precision(17);
    out << d.index << '\t' << d.seed << '\t' << d.result.completed << '\t' << d.result.gameSeconds
        << '\t' << d.result.wallSeconds << '\t' << d.result.restarts << '\t' << d.result.rate
        << '\t';
    for (int n : d.result.numbers) out << n << ' ';
    return out.str();
}

bool Decode(const std::string& line, NumberedDraw& d) {
    std::istringstream in(line);
    std::string field;
    std::vector<std::string> f;
    while (std::getline(in, field, '\t')) f.push_back(field);
    // Seven fields are enough: a draw without numbers ends in a tab, and getline yields no empty
    // field after the last one.
    if (f.size() < 7) return false;
    d.index = std::atoi(f[0].c_str());
    d.seed = static_cast<uint32_t>(std::strtoul(f[1].c_str(), nullptr, 10));
    d.result.completed = f[2] == "1";
    d.result.gameSeconds = std::atof(f[3].c_str());
    d.result.wallSeconds = std::atof(f[4].c_str());
    d.result.restarts = std::atoi(f[5].c_str());
    d.result.rate = f[6];
    std::istringstream numbers(f.size() > 7 ? f[7] : "");
    for (int n; numbers >> n;) d.result.numbers.push_back(n);
    return true;
}

// The seed comes from the run's seed and the index alone, so it does not matter which worker or
// shard plays the draw.
NumberedDraw PlayOne(const DrawOptions& o, int index) {
    NumberedDraw d;
    d.index = index;
    d.seed = DrawSeed(o.seed, index);
    d.result = DrawSession(o.mode, d.seed).Play();
    return d;
}

// Leaves with _exit, because the child is a copy of the parent: exit would also run the parent's
// exit handlers and static destructors in it.
[[noreturn]] void WorkerFails(int job, const std::string& why) {
    std::cerr << "draw worker " << job + 1 << ": " << why << "\n";
    _exit(1);
}

// A worker process plays the draws job, job + jobs, ... of `indices` and writes one line
// per draw; what stops it goes to standard error before it ends with status 1.
[[noreturn]] void RunWorker(const DrawOptions& o, const std::vector<int>& indices, int job,
                            int fd) {
    // An exception must not leave the child, or it would unwind into its copy of the parent's code
    // and go on there as a second parent.
    try {
        // Taking every jobs-th position spreads the draws evenly: 7 indices over 3 jobs give
        // positions 0, 3, 6 to job 0, then 1, 4 and 2, 5 to the others.
        for (size_t i = static_cast<size_t>(job); i < indices.size();
             i += static_cast<size_t>(o.jobs)) {
            std::string line = Encode(PlayOne(o, indices[i])) + "\n";
            // A write to a pipe may accept only part of the bytes, so the loop goes on from what
            // was sent.
            for (size_t sent = 0; sent < line.size();) {
                ssize_t n = write(fd, line.data() + sent, line.size() - sent);
                if (n <= 0)
                    WorkerFails(job, std::string("cannot send a draw to the parent: ") +
                                         std::strerror(errno));
                sent += static_cast<size_t>(n);
            }
        }
    } catch (const std::exception& e) {
        WorkerFails(job, std::string("stopped: ") + e.what());
    }
    close(fd);
    _exit(0);
}

// Why starting a worker failed, with the limit behind it when one is.
std::string StartFailure(const char* call, int error, int job, int jobs) {
    std::string why = "cannot start draw worker " + std::to_string(job + 1) + " of " +
                      std::to_string(jobs) + ": " + call + ": " + std::strerror(error);
    rlimit limit{};
    if (error == EMFILE && getrlimit(RLIMIT_NOFILE, &limit) == 0)
        why +=
            " (this process may hold " + std::to_string(limit.rlim_cur) + " open files, ulimit -n)";
    if (error == EAGAIN && getrlimit(RLIMIT_NPROC, &limit) == 0)
        why += " (this user may run " + std::to_string(limit.rlim_cur) + " processes, ulimit -u)";
    return why + "; run again with fewer --jobs";
}

std::string EndFailure(int job, int status) {
    std::string who = "draw worker " + std::to_string(job + 1);
    if (WIFSIGNALED(status))
        return who + " was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return who + " failed with exit status " + std::to_string(WEXITSTATUS(status)) +
           " (its message is above)";
}

// Runs one list of draws through child processes and gathers the results. It keeps references, so
// the options, indices and progress must outlive it. Worker `job` sits at position `job` in
// children_, which lets an error name it.
class Workers {
  public:
    Workers(const DrawOptions& o, const std::vector<int>& indices, DrawProgress& progress)
        : o_(o), indices_(indices), progress_(progress) {}

    // Independent draws in `jobs` child processes: the game's singletons are per process.
    bool Play(std::vector<NumberedDraw>& out, std::string& error) {
        if (!Start(error)) {
            Stop();
            return false;
        }
        if (!Collect(out, error)) {
            Stop();
            return false;
        }
        // The pipes have all ended here, so the children are finishing. Each one is waited for,
        // which leaves no zombie, but only the first failure is reported.
        for (size_t job = 0; job < children_.size(); ++job) {
            int status = 0;
            waitpid(children_[job], &status, 0);
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && error.empty())
                error = EndFailure(static_cast<int>(job), status);
        }
        children_.clear();
        // A worker that ended well but sent too little shows up here: a last line cut off before
        // its newline stays in Collect's buffer and is not counted.
        if (error.empty() && out.size() != indices_.size())
            error = "the workers sent " + std::to_string(out.size()) + " of " +
                    std::to_string(indices_.size()) + " draws";
        return error.empty();
    }

  private:
    bool Start(std::string& error) {
        for (int job = 0; job < o_.jobs; ++job) {
            int fds[2];
            if (pipe(fds) != 0) {
                error = StartFailure("pipe", errno, job, o_.jobs);
                return false;
            }
            // Text still buffered would be copied into the child and could be printed twice.
            std::cout.flush();
            std::cerr.flush();
            pid_t pid = fork();
            if (pid < 0) {
                // errno is read before the two closes, which may change it.
                error = StartFailure("fork", errno, job, o_.jobs);
                close(fds[0]);
                close(fds[1]);
                return false;
            }
            if (pid == 0) {
                close(fds[0]);
                // The child inherits the read ends of the workers started before it and has no use
                // for them.
                for (auto& p : pipes_) close(p.fd);
                RunWorker(o_, indices_, job, fds[1]);
            }
            // The parent must give up its write end: while a copy is open, read never reports the
            // end of the pipe and Collect would wait for ever. Doing so before the next fork keeps
            // later children from inheriting it.
            close(fds[1]);
            children_.push_back(pid);
            pipes_.push_back({fds[0], POLLIN, 0});
        }
        return true;
    }

    // Reads the pipes together until each has ended, so that no worker stays blocked on a full
    // pipe while another plays on. Returns early on failure, leaving the open pipes to Stop.
    bool Collect(std::vector<NumberedDraw>& out, std::string& error) {
        std::map<int, std::string> pending;
        // poll takes milliseconds and the interval is in seconds. The timeout lets the progress
        // tick even while no draw arrives.
        const int wait = static_cast<int>(DrawProgress::kInterval * 1000);
        for (size_t open = pipes_.size(); open > 0;) {
            int ready = poll(pipes_.data(), pipes_.size(), wait);
            if (ready < 0 && errno != EINTR) {
                error =
                    std::string("cannot wait for the draw workers: poll: ") + std::strerror(errno);
                return false;
            }
            progress_.Tick();
            if (ready <= 0) continue;
            for (auto& p : pipes_) {
                // poll ignores negative descriptors, so an ended pipe stays in the list as -1.
                // POLLHUP and POLLERR lead to read as well, since its 0 or its error is what ends
                // a pipe.
                if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buffer[4096];
                ssize_t n = read(p.fd, buffer, sizeof buffer);
                if (n > 0) {
                    // A read may stop in the middle of a line, so each pipe has its own buffer for
                    // the rest.
                    pending[p.fd].append(buffer, static_cast<size_t>(n));
                    if (!CollectLines(pending[p.fd], out, error)) return false;
                } else if (n < 0 && errno == EINTR) {
                    continue;
                } else {
                    // Either 0, meaning the worker's end is closed, or a read error; Play then
                    // judges by the exit status and the count of draws.
                    close(p.fd);
                    p.fd = -1;
                    --open;
                }
            }
        }
        return true;
    }

    // Takes whole lines off the front and leaves an unfinished one for the next read: from a line
    // and a half, one draw is taken and the half stays.
    bool CollectLines(std::string& pending, std::vector<NumberedDraw>& out, std::string& error) {
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            NumberedDraw d;
            if (!Decode(pending.substr(0, end), d)) {
                error = "a draw worker sent a line that is no draw: " + pending.substr(0, end);
                return false;
            }
            progress_.Count(d.result);
            out.push_back(std::move(d));
            pending.erase(0, end + 1);
        }
        return true;
    }

    // Ends the workers already started, after a failure, so none plays on unseen.
    void Stop() {
        for (auto& p : pipes_)
            if (p.fd >= 0) close(p.fd);
        pipes_.clear();
        // They all get the signal before the first wait, so they end side by side; waiting then
        // removes them from the process table.
        for (pid_t pid : children_) kill(pid, SIGTERM);
        for (pid_t pid : children_) waitpid(pid, nullptr, 0);
        children_.clear();
    }

    const DrawOptions& o_;
    const std::vector<int>& indices_;
    DrawProgress& progress_;
    std::vector<pollfd> pipes_;
    std::vector<pid_t> children_;
};

std::vector<std::vector<int>> CompletedSets(const std::vector<NumberedDraw>& draws) {
    std::vector<std::vector<int>> sets;
    for (const auto& d : draws)
        if (d.result.completed) sets.push_back(d.result.numbers);
    return sets;
}

std::string HumanLine(const std::string& mode, const NumberedDraw& d) {
    const auto& r = d.result;
    std::string text =
        "draw " + std::to_string(d.index) + " (seed " + std::to_string(d.seed) + "): ";
    if (!r.completed) return text + "stuck after " + Fixed(r.gameSeconds, 1) + " s of game time";
    text += Numbers(r.numbers, SetCount(mode));
    if (HasBonus(mode, r))
        text += " + bonus " + std::to_string(r.numbers[static_cast<size_t>(SetCount(mode))]);
    return text + ", rate " + r.rate + ", " + Fixed(r.gameSeconds, 2) + " s game, " +
           Fixed(r.wallSeconds, 3) + " s wall, " + std::to_string(r.restarts) + " restarts";
}

// The files read, for the summary and the picture's title.
std::string Sources(const std::vector<std::string>& files) {
    // The list must not be empty, as front and back are read; callers ask only when --read-csv
    // gave a file. Files a, b and c give "3 files (a to c)".
    if (files.size() == 1) return files[0];
    return std::to_string(files.size()) + " files (" + files.front() + " to " + files.back() + ")";
}

std::string ShardNote(const DrawOptions& o) {
    return "shard " + std::to_string(o.shard) + "/" + std::to_string(o.shards) + " of the run's " +
           std::to_string(o.draws) + " draws";
}

// Changes the options only when both parts are valid: 3/8 sets shard 3 of 8, while 8/3 is refused
// because K exceeds N.
bool ParseShard(const std::string& text, DrawOptions& o) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    int k = 0, n = 0;
    if (!PositiveInt(text.substr(0, slash), k) || !PositiveInt(text.substr(slash + 1), n) || k > n)
        return false;
    o.shard = k;
    o.shards = n;
    return true;
}

}  // namespace

bool ParseDrawOptions(const std::vector<std::string>& args, DrawOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` on to the option's value, so the loop does not take it for an option itself;
        // null means the error is set.
        auto value = [&]() -> const std::string* {
            if (i + 1 < args.size()) return &args[++i];
            error = a + " needs a value";
            return nullptr;
        };
        if (a == "--fairness") {
            o.fairness = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--read-csv") {
            const std::string* v = value();
            if (!v) return false;
            o.readCsv.push_back(*v);
            // Further words count as files up to the next one starting with --, and a repeated
            // --read-csv adds to the list.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.readCsv.push_back(args[++i]);
        } else if (a == "--from") {
            const std::string* v = value();
            if (!v) return false;
            auto from = platform::ParseWholeNumber(*v, 0, 100000000);
            if (!from) {
                error = "--from " + *v + ": give a draw index of at least 0";
                return false;
            }
            o.from = static_cast<int>(*from);
        } else if (a == "--plot") {
            const std::string* v = value();
            if (!v) return false;
            o.plot = *v;
        } else if (a == "--shard") {
            const std::string* v = value();
            if (!v) return false;
            if (!ParseShard(*v, o)) {
                error = "--shard " + *v + ": give K/N, shard K of N with 1 <= K <= N, as 3/8";
                return false;
            }
        } else if (a == "--mode" || a == "--seed" || a == "--draws" || a == "--jobs") {
            const std::string* v = value();
            if (!v) return false;
            int n = 0;
            if (a == "--mode") {
                o.mode = *v;
            } else if (a == "--seed") {
                auto seed = platform::ParseSeed(*v);
                if (!seed) {
                    error = "--seed " + *v + ": " + platform::kSeedRule;
                    return false;
                }
                o.seed = *seed;
            } else if (a == "--jobs" && !PositiveInt(*v, n, DrawOptions::kMostJobs)) {
                error = "--jobs " + *v + ": give a whole number from 1 to " +
                        std::to_string(DrawOptions::kMostJobs);
                return false;
            } else if (!PositiveInt(*v, n)) {
                error = a + " " + *v + ": give a whole number of at least 1";
                return false;
            } else {
                (a == "--draws" ? o.draws : o.jobs) = n;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Saved draws may come without --mode: ReadCsvDraws then takes it from the first row.
    if (HighestNumber(o.mode) == 0 && !(o.readCsv.size() && o.mode.empty())) {
        error = "--mode " + o.mode + ": choose " + game::GameModes::Shipped().IdList();
        return false;
    }
    if (!o.plot.empty() && !o.fairness) {
        error = "--plot " + o.plot + " draws the fairness report: add --fairness";
        return false;
    }
    if (o.shards > 1 && !o.readCsv.empty()) {
        error = "--shard plays a part of a run and --read-csv plays none: give one of them";
        return false;
    }
    if (o.shard > o.draws) {
        error = "--shard " + std::to_string(o.shard) + "/" + std::to_string(o.shards) +
                ": the run's " + std::to_string(o.draws) +
                " draws leave this shard none; use at most " + std::to_string(o.draws) + " shards";
        return false;
    }
    // At most one worker per draw, as further ones would find nothing to play: 3 draws with 8 jobs
    // run in 3.
    o.jobs = std::min(o.jobs, static_cast<int>(DrawIndices(o).size()));
    return true;
}

// The draws from --from on, and of those a shard's: index ≡ K - 1 (mod N) of the whole run.
std::vector<int> DrawIndices(const DrawOptions& o) {
    std::vector<int> indices;
    // The first index from `from` on that belongs to the shard. Adding `shards` turns a negative
    // remainder positive: from 6 with shard 2/4 gives (1 - 6) % 4 = -1, then 3, so first is 9; 10
    // draws end before 16 and leave 9 and 13.
    const int first = o.from + ((o.shard - 1 - o.from) % o.shards + o.shards) % o.shards;
    for (int i = first; i < o.from + o.draws; i += o.shards) indices.push_back(i);
    return indices;
}

namespace {

// The summary but the fairness report.
void WriteFigures(std::ostream& out, const DrawOptions& o, const std::vector<NumberedDraw>& draws) {
    // Only completed draws enter the draw times, while game time, wall time and restarts count
    // stuck ones too.
    std::vector<double> times;
    double game = 0, wall = 0;
    int restarts = 0;
    for (const auto& d : draws) {
        if (d.result.completed) times.push_back(d.result.gameSeconds);
        game += d.result.gameSeconds;
        wall += d.result.wallSeconds;
        restarts += d.result.restarts;
    }
    size_t stuck = draws.size() - times.size();
    if (o.readCsv.empty())
        out << "mode " << o.mode << ", seed " << o.seed << ", " << draws.size() << " draws in "
            << o.jobs << " jobs" << (o.shards > 1 ? ", " + ShardNote(o) : "") << "\n";
    else
        out << "mode " << o.mode << ", " << draws.size() << " draws read from "
            << Sources(o.readCsv) << "\n";
    out << "completed=" << times.size() << " stuck=" << stuck << "\n";
    out << "draw time (game s, start press to result screen): median="
        << Fixed(Percentile(times, 0.5), 2) << " p99=" << Fixed(Percentile(times, 0.99), 2) << "\n";
    // The wall times are summed over the draws, not measured from start to end, so more jobs do
    // not raise the figure by themselves: 60 game seconds in 0.5 wall seconds give 120.0.
    out << "simulation speed=" << Fixed(wall > 0 ? game / wall : 0, 1)
        << " game s per wall s per core\n";
    out << "restarts per draw="
        << Fixed(draws.empty() ? 0 : static_cast<double>(restarts) / draws.size(), 3) << "\n";
}

FairnessReport Fairness(const DrawOptions& o, const std::vector<NumberedDraw>& draws) {
    return MakeFairnessReport(CompletedSets(draws), HighestNumber(o.mode));
}

}  // namespace

void WriteSummary(std::ostream& out, const DrawOptions& o, const std::vector<NumberedDraw>& draws) {
    WriteFigures(out, o, draws);
    if (o.fairness) WriteFairness(out, Fairness(o, draws));
}

namespace {

void Usage(std::ostream& out) {
    out << "usage: lotto-machine draw --mode " << game::GameModes::Shipped().IdList("|", "|")
        << " [--seed N] [--from I] [--draws K] [--jobs J]\n"
           "                          [--fairness] [--plot FILE.svg] [--csv] [--shard K/N]\n"
           "       lotto-machine draw --read-csv FILE... [--fairness] [--plot FILE.svg] [--csv]\n";
}

// Reads every file and merges their draws by index; false with the message on stderr.
bool ReadDraws(DrawOptions& o, std::vector<NumberedDraw>& draws) {
    std::vector<std::vector<NumberedDraw>> parts;
    for (const std::string& file : o.readCsv) {
        std::ifstream in(file);
        std::string error;
        parts.emplace_back();
        // An empty o.mode is filled by the first row read and then binds the later files, so draws
        // of different modes do not mix. A file without draws counts as a failure.
        if (!in || !ReadCsvDraws(in, o.mode, parts.back(), error) || parts.back().empty()) {
            std::cerr << "--read-csv " << file << ": "
                      << (!in             ? "cannot open it"
                          : error.empty() ? "no draws in it"
                                          : error)
                      << "\n";
            return false;
        }
    }
    std::string error;
    if (!MergeDraws(o.readCsv, std::move(parts), draws, error)) {
        std::cerr << "--read-csv: " << error << "\n";
        return false;
    }
    return true;
}

std::string PlotTitle(const DrawOptions& o, size_t draws) {
    std::string title = o.mode + ", " + std::to_string(draws) + " draws";
    if (!o.readCsv.empty()) return title + " read from " + Sources(o.readCsv);
    title += ", seed " + std::to_string(o.seed);
    return o.shards > 1 ? title + ", " + ShardNote(o) : title;
}

bool WritePlot(std::ofstream& plot, const DrawOptions& o, const FairnessReport& report,
               size_t draws) {
    plot << FairnessSvg(report, PlotTitle(o, draws));
    // Closing writes out what is still buffered, so the test after it also catches a disk that
    // fills up at the end.
    plot.close();
    if (plot) return true;
    std::cerr << "--plot " << o.plot << ": cannot write it\n";
    return false;
}

// The draws of this run, in the parent alone or in worker processes.
bool PlayDraws(const DrawOptions& o, std::vector<NumberedDraw>& draws) {
    const std::vector<int> indices = DrawIndices(o);
    DrawProgress progress(static_cast<int>(indices.size()), DrawProgress::Terminal());
    if (o.jobs == 1) {
        for (int i : indices) {
            draws.push_back(PlayOne(o, i));
            progress.Count(draws.back().result);
        }
    } else {
        std::string error;
        if (!Workers(o, indices, progress).Play(draws, error)) {
            progress.Finish();
            std::cerr << error << "\n";
            return false;
        }
    }
    progress.Finish();
    std::sort(draws.begin(), draws.end(),
              [](const NumberedDraw& a, const NumberedDraw& b) { return a.index < b.index; });
    return true;
}

}  // namespace

int RunDrawCommand(const std::vector<std::string>& args) {
    // The draws' own log would bury the output; so would reading the mode table's file.
    platform::Log::SetEcho(false);
    DrawOptions o;
    std::string error;
    if (!ParseDrawOptions(args, o, error)) {
        std::cerr << error << "\n";
        Usage(std::cerr);
        return 2;
    }
    // Opened first, so that a run of hours does not end on a picture it cannot keep.
    std::ofstream plot;
    if (!o.plot.empty()) {
        plot.open(o.plot, std::ios::binary | std::ios::trunc);
        if (!plot) {
            std::cerr << "--plot " << o.plot << ": cannot write it\n";
            return 1;
        }
    }
    std::vector<NumberedDraw> draws;
    if (!o.readCsv.empty()) {
        if (!ReadDraws(o, draws)) return 1;
        o.draws = static_cast<int>(draws.size());
    } else if (!PlayDraws(o, draws)) {
        return 1;
    }
    const bool listed = o.readCsv.empty() || o.csv;  // a file read is listed again only as CSV
    if (o.csv) std::cout << CsvHeader() << "\n";
    if (listed)
        for (const auto& d : draws)
            std::cout << (o.csv ? CsvLine(o.mode, d) : HumanLine(o.mode, d)) << "\n";
    if (o.readCsv.empty())
        for (const auto& d : draws)
            if (!d.result.completed)
                std::cerr << "draw " << d.index << " (seed " << d.seed
                          << ") stuck: no registration in " << DrawSession::kStuckSeconds
                          << " s of game time; ended\n";
    // With --csv standard output holds only the header and rows, so that it can be saved and given
    // to --read-csv.
    std::ostream& summary = o.csv ? std::cerr : std::cout;
    WriteFigures(summary, o, draws);
    // The parser refuses --plot without --fairness, so this return leaves no requested picture
    // unwritten.
    if (!o.fairness) return 0;
    const FairnessReport report = Fairness(o, draws);
    WriteFairness(summary, report);
    return o.plot.empty() || WritePlot(plot, o, report, draws.size()) ? 0 : 1;
}

}  // namespace app
