// Measures the table reader's hand splitters against splitting with the reference patterns,
// on the shipped draw table, and prints how many times faster the hand splitters are.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/data/CSVReader.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

using game::CSVReader;

const std::string& DrawTableText() {
    static const std::string text = [] {
        std::optional<std::string> table = platform::Resources::LoadTable("Lotto_DB");
        if (!table) {
            platform::Log::Error("bench_csv: the table Lotto_DB is missing");
            std::exit(1);
        }
        return *table;
    }();
    return text;
}

std::size_t HandSplit(const std::string& text) {
    std::size_t fields = 0;
    for (const std::string& line : CSVReader::SplitLines(text)) {
        fields += CSVReader::SplitLine(line).size();
    }
    return fields;
}

// Splitting with the patterns themselves, compiled once as a real caller would.
class RegexSplitter {
  public:
    std::size_t Split(const std::string& text) const {
        std::size_t fields = 0;
        for (const std::string& line : Tokens(text, lines_)) fields += Tokens(line, fields_).size();
        return fields;
    }

  private:
    // The token iterator drops a final empty token; a sentinel no pattern matches keeps it.
    static std::vector<std::string> Tokens(const std::string& text, const std::regex& pattern) {
        const std::string padded = text + '\x01';
        std::vector<std::string> parts(
            std::sregex_token_iterator(padded.begin(), padded.end(), pattern, -1),
            std::sregex_token_iterator());
        parts.back().pop_back();
        return parts;
    }

    std::regex lines_{std::string(CSVReader::LINE_SPLIT_RE)};
    std::regex fields_{std::string(CSVReader::SPLIT_RE)};
};

void BM_HandSplit(benchmark::State& state) {
    const std::string& text = DrawTableText();
    std::size_t fields = 0;
    for (auto _ : state) {
        fields = HandSplit(text);
        benchmark::DoNotOptimize(fields);
    }
    state.counters["fields"] = static_cast<double>(fields);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_HandSplit)->Unit(benchmark::kMicrosecond);

void BM_RegexSplit(benchmark::State& state) {
    const std::string& text = DrawTableText();
    const RegexSplitter splitter;
    std::size_t fields = 0;
    for (auto _ : state) {
        fields = splitter.Split(text);
        benchmark::DoNotOptimize(fields);
    }
    state.counters["fields"] = static_cast<double>(fields);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RegexSplit)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration so the ratio comes from the same runs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // A reporter handed in is used as built, so it decides on colour itself: only for a terminal.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio() const {
        auto hand = times_.find("BM_HandSplit");
        auto regex = times_.find("BM_RegexSplit");
        if (hand == times_.end() || regex == times_.end() || hand->second <= 0.0) return;
        std::printf("ratio regex/hand = %.1f\n", regex->second / hand->second);
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (HandSplit(DrawTableText()) != RegexSplitter().Split(DrawTableText())) {
        platform::Log::Error("bench_csv: the hand and pattern splitters disagree on Lotto_DB");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio();
    return 0;
}
