#include "app/DrawCommand.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/DrawStats.h"
#include "game/data/GameModes.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"

namespace app {

namespace {

const game::GameMode* ModeOf(const std::string& mode) {
    return game::GameModes::Shipped().Find(mode);
}

int HighestNumber(const std::string& mode) {
    const game::GameMode* m = ModeOf(mode);
    return m ? m->balls : 0;
}

// The numbers of a set, and the bonus (the lucky number) after them when the mode has one.
int SetCount(const std::string& mode) {
    const game::GameMode* m = ModeOf(mode);
    return m ? m->drawn : 0;
}
bool HasBonus(const std::string& mode, const DrawResult& r) {
    const game::GameMode* m = ModeOf(mode);
    return m && m->lucky && static_cast<int>(r.numbers.size()) > m->drawn;
}

bool PositiveInt(const std::string& text, int& out) {
    auto v = platform::ParseWholeNumber(text, 1, 100000000);
    if (!v) return false;
    out = static_cast<int>(*v);
    return true;
}

// One draw as a line between a worker and the parent; the same fields as the CSV.
std::string Encode(const NumberedDraw& d) {
    std::ostringstream out;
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

NumberedDraw PlayOne(const DrawOptions& o, int index) {
    NumberedDraw d;
    d.index = index;
    d.seed = DrawSeed(o.seed, index);
    d.result = DrawSession(o.mode, d.seed).Play();
    return d;
}

// A worker process plays draws job, job + jobs, ... and writes one line per draw.
[[noreturn]] void RunWorker(const DrawOptions& o, int job, int fd) {
    for (int i = o.from + job; i < o.from + o.draws; i += o.jobs) {
        std::string line = Encode(PlayOne(o, i)) + "\n";
        for (size_t sent = 0; sent < line.size();) {
            ssize_t n = write(fd, line.data() + sent, line.size() - sent);
            if (n <= 0) _exit(1);
            sent += static_cast<size_t>(n);
        }
    }
    close(fd);
    _exit(0);
}

void CollectLines(std::string& pending, std::vector<NumberedDraw>& out) {
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        NumberedDraw d;
        if (Decode(pending.substr(0, end), d)) out.push_back(std::move(d));
        pending.erase(0, end + 1);
    }
}

// Independent draws in `jobs` child processes: the game's singletons are per process.
bool PlayInWorkers(const DrawOptions& o, std::vector<NumberedDraw>& out) {
    std::vector<pollfd> pipes;
    std::vector<pid_t> children;
    for (int job = 0; job < o.jobs; ++job) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        std::cout.flush();
        pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            close(fds[0]);
            for (auto& p : pipes) close(p.fd);
            RunWorker(o, job, fds[1]);
        }
        close(fds[1]);
        children.push_back(pid);
        pipes.push_back({fds[0], POLLIN, 0});
    }
    std::map<int, std::string> pending;
    for (size_t open = pipes.size(); open > 0;) {
        if (poll(pipes.data(), pipes.size(), -1) < 0) return false;
        for (auto& p : pipes) {
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(p.fd, buffer, sizeof buffer);
            if (n > 0) {
                pending[p.fd].append(buffer, static_cast<size_t>(n));
                CollectLines(pending[p.fd], out);
            } else {
                close(p.fd);
                p.fd = -1;
                --open;
            }
        }
    }
    bool ok = true;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

std::string Numbers(const std::vector<int>& numbers, size_t count) {
    std::string text;
    for (size_t i = 0; i < std::min(count, numbers.size()); ++i) {
        if (i) text += ' ';
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::string Fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string PValue(double p) {
    return p < 0.0001 ? "<0.0001" : Fixed(p, 4);
}

// Every test of the report with its p, for the closing line that names the smallest.
struct Verdicts {
    std::string worst;
    double p = 1;
    void Add(const std::string& name, double value) {
        if (value < p || worst.empty()) {
            p = value;
            worst = name;
        }
    }
};

std::vector<PositionTest> WritePositions(std::ostream& out,
                                         const std::vector<std::vector<int>>& sets, int highest,
                                         Verdicts& verdicts) {
    auto positions = PositionTests(sets, highest);
    out << "by position (the number drawn j-th; mean against " << Fixed((highest + 1) / 2.0, 1)
        << "):\n";
    for (size_t j = 0; j < positions.size(); ++j) {
        const auto& t = positions[j];
        std::string name = "position " + std::to_string(j + 1);
        out << "  " << name << ": chi2=" << Fixed(t.numbers.statistic, 2)
            << " df=" << t.numbers.degrees << " p=" << PValue(t.numbers.p)
            << " mean=" << Fixed(t.mean, 3) << " z=" << Fixed(t.z, 2)
            << " p_mean=" << PValue(t.pMean) << "\n";
        verdicts.Add(name + " chi2", t.numbers.p);
        verdicts.Add(name + " mean", t.pMean);
    }
    return positions;
}

void WriteFairness(std::ostream& out, const DrawOptions& o,
                   const std::vector<NumberedDraw>& draws) {
    std::vector<std::vector<int>> sets;
    for (const auto& d : draws)
        if (d.result.completed) sets.push_back(d.result.numbers);
    int highest = HighestNumber(o.mode);
    UniformityTest all = FrequencyTest(sets, highest);
    UniformityTest first = FirstNumberTest(sets, highest);
    out << "uniformity over " << sets.size() << " completed draws of numbers 1.." << highest
        << " (every drawn number, the bonus included)\n";
    out << "frequency: chi2=" << Fixed(all.statistic, 2) << " df=" << all.degrees << "\n";
    out << "first number: chi2=" << Fixed(first.statistic, 2) << " df=" << first.degrees << "\n";
    Verdicts verdicts;
    verdicts.Add("frequency", all.p);
    auto positions = WritePositions(out, sets, highest, verdicts);
    IdealComparison pairs = PairTest(sets, highest);
    out << "pairs within a draw: chi2=" << Fixed(pairs.statistic, 1) << " over " << pairs.cells
        << " pairs; ideal draws of the same size: mean=" << Fixed(pairs.idealMean, 1)
        << " sd=" << Fixed(pairs.idealSd, 1) << " (" << pairs.runs << " runs)\n";
    verdicts.Add("pairs", pairs.p);
    OverlapTest overlap = SuccessiveOverlapTest(sets, highest);
    out << "overlap of successive draws (observed/expected for 0, 1, ... shared numbers):";
    for (size_t m = 0; m < overlap.observed.size(); ++m)
        out << " " << Fixed(overlap.observed[m], 0) << "/" << Fixed(overlap.expected[m], 1);
    out << "\n  chi2=" << Fixed(overlap.fit.statistic, 2) << " df=" << overlap.fit.degrees << "\n";
    verdicts.Add("overlap", overlap.fit.p);
    for (size_t j = 0; j < positions.size(); ++j) {
        out << "p_position" << j + 1 << "=" << Fixed(positions[j].numbers.p, 4) << "\n";
        out << "p_mean_position" << j + 1 << "=" << Fixed(positions[j].pMean, 4) << "\n";
    }
    out << "p_pairs=" << Fixed(pairs.p, 4) << "\n";
    out << "p_overlap=" << Fixed(overlap.fit.p, 4) << "\n";
    out << "p_smallest=" << Fixed(verdicts.p, 4) << " (" << verdicts.worst << ")\n";
    out << "p_frequency=" << Fixed(all.p, 4) << "\n";
    out << "p_first=" << Fixed(first.p, 4) << "\n";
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

}  // namespace

bool ParseDrawOptions(const std::vector<std::string>& args, DrawOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            o.readCsv = *v;
        } else if (a == "--from") {
            const std::string* v = value();
            if (!v) return false;
            auto from = platform::ParseWholeNumber(*v, 0, 100000000);
            if (!from) {
                error = "--from " + *v + ": give a draw index of at least 0";
                return false;
            }
            o.from = static_cast<int>(*from);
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
    if (HighestNumber(o.mode) == 0 && !(o.readCsv.size() && o.mode.empty())) {
        error = "--mode " + o.mode + ": choose " + game::GameModes::Shipped().IdList();
        return false;
    }
    o.jobs = std::min(o.jobs, o.draws);
    return true;
}

namespace {

// The fields of one CSV line; a field in double quotes may hold commas.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted)
            fields.emplace_back();
        else if (ch != '\r')
            fields.back() += ch;
    }
    return fields;
}

}  // namespace

bool ReadCsvDraws(std::istream& in, std::string& mode, std::vector<NumberedDraw>& draws,
                  std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line.rfind("draw,", 0) == 0) continue;
        auto f = CsvFields(line);
        if (f.size() < 10 || HighestNumber(f[2]) == 0 || (!mode.empty() && f[2] != mode)) {
            error = "line " + std::to_string(number) + " is no draw of " +
                    (mode.empty() ? "a known mode" : mode) + ": " + line;
            return false;
        }
        mode = f[2];
        NumberedDraw d;
        d.index = std::atoi(f[0].c_str());
        d.seed = static_cast<uint32_t>(std::strtoul(f[1].c_str(), nullptr, 10));
        std::istringstream numbers(f[3] + " " + f[4]);
        for (int n; numbers >> n;) d.result.numbers.push_back(n);
        d.result.rate = f[5];
        d.result.gameSeconds = std::atof(f[6].c_str());
        d.result.wallSeconds = std::atof(f[7].c_str());
        d.result.restarts = std::atoi(f[8].c_str());
        d.result.completed = f[9] == "completed";
        draws.push_back(std::move(d));
    }
    return true;
}

std::string CsvHeader() {
    return "draw,seed,mode,numbers,bonus,rate,game_s,wall_s,restarts,status";
}

std::string CsvLine(const std::string& mode, const NumberedDraw& d) {
    const auto& r = d.result;
    bool bonus = HasBonus(mode, r);
    std::string rate = r.rate.find(',') == std::string::npos ? r.rate : "\"" + r.rate + "\"";
    return std::to_string(d.index) + "," + std::to_string(d.seed) + "," + mode + "," +
           Numbers(r.numbers, SetCount(mode)) + "," +
           (bonus ? std::to_string(r.numbers[static_cast<size_t>(SetCount(mode))]) : "") + "," +
           rate + "," + Fixed(r.gameSeconds, 3) + "," + Fixed(r.wallSeconds, 4) + "," +
           std::to_string(r.restarts) + "," + (r.completed ? "completed" : "stuck");
}

void WriteSummary(std::ostream& out, const DrawOptions& o, const std::vector<NumberedDraw>& draws) {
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
            << o.jobs << " jobs\n";
    else
        out << "mode " << o.mode << ", " << draws.size() << " draws read from " << o.readCsv
            << "\n";
    out << "completed=" << times.size() << " stuck=" << stuck << "\n";
    out << "draw time (game s, start press to result screen): median="
        << Fixed(Percentile(times, 0.5), 2) << " p99=" << Fixed(Percentile(times, 0.99), 2) << "\n";
    out << "simulation speed=" << Fixed(wall > 0 ? game / wall : 0, 1)
        << " game s per wall s per core\n";
    out << "restarts per draw="
        << Fixed(draws.empty() ? 0 : static_cast<double>(restarts) / draws.size(), 3) << "\n";
    if (o.fairness) WriteFairness(out, o, draws);
}

int RunDrawCommand(const std::vector<std::string>& args) {
    // The draws' own log would bury the output; so would reading the mode table's file.
    platform::Log::SetEcho(false);
    DrawOptions o;
    std::string error;
    if (!ParseDrawOptions(args, o, error)) {
        std::cerr << error << "\nusage: lotto-machine draw --mode "
                  << game::GameModes::Shipped().IdList("|", "|")
                  << " [--seed N] [--from I] [--draws K] [--jobs J] [--fairness] [--csv]\n"
                     "       lotto-machine draw --read-csv FILE [--fairness]\n";
        return 2;
    }
    std::vector<NumberedDraw> draws;
    if (!o.readCsv.empty()) {
        std::ifstream in(o.readCsv);
        if (!in || !ReadCsvDraws(in, o.mode, draws, error) || draws.empty()) {
            std::cerr << "--read-csv " << o.readCsv << ": "
                      << (!in             ? "cannot open it"
                          : error.empty() ? "no draws in it"
                                          : error)
                      << "\n";
            return 1;
        }
        o.draws = static_cast<int>(draws.size());
        WriteSummary(std::cout, o, draws);
        return 0;
    }
    if (o.jobs == 1) {
        for (int i = o.from; i < o.from + o.draws; ++i) draws.push_back(PlayOne(o, i));
    } else if (!PlayInWorkers(o, draws)) {
        std::cerr << "a draw worker failed; run again with --jobs 1 to see its error\n";
        return 1;
    }
    std::sort(draws.begin(), draws.end(),
              [](const NumberedDraw& a, const NumberedDraw& b) { return a.index < b.index; });
    if (o.csv) std::cout << CsvHeader() << "\n";
    for (const auto& d : draws)
        std::cout << (o.csv ? CsvLine(o.mode, d) : HumanLine(o.mode, d)) << "\n";
    for (const auto& d : draws)
        if (!d.result.completed)
            std::cerr << "draw " << d.index << " (seed " << d.seed << ") stuck: no registration in "
                      << DrawSession::kStuckSeconds << " s of game time; ended\n";
    WriteSummary(o.csv ? std::cerr : std::cout, o, draws);
    return 0;
}

}  // namespace app
