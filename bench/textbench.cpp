// Speed of the text rules: Banglish transliteration in MB/s of UTF-8 input, and the whole
// shaping of one dictation with 0, 100 and 1,000 stored corrections. Run from a release build
// (see bench/README.md).
#include "banglish.h"
#include "corrections.h"
#include "memorypreferences.h"
#include "preferencesstore.h"
#include "shapetranscript.h"
#include "textcorpus.h"

#include <benchmark/benchmark.h>

using namespace sorvani::settings;
using namespace sorvani::text;

using namespace Qt::StringLiterals;

namespace {

void toBanglishThroughput(benchmark::State& state)
{
    const QString text = bengaliProse(state.range(0));
    const qsizetype utf8Bytes = text.toUtf8().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(toBanglish(text));
    state.SetBytesProcessed(state.iterations() * utf8Bytes);
    state.counters["utf8_bytes"] = double(utf8Bytes);
}
BENCHMARK(toBanglishThroughput)->Arg(4 << 10)->Arg(4 << 20);

void isMostlyBengaliThroughput(benchmark::State& state)
{
    const QString text = bengaliProse(4 << 20);
    const qsizetype utf8Bytes = text.toUtf8().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(isMostlyBengali(text));
    state.SetBytesProcessed(state.iterations() * utf8Bytes);
}
BENCHMARK(isMostlyBengaliThroughput);

// One dictation as the transcriber shapes it: 1,000 mixed words, Banglish output, the
// corrections parsed and applied twice from the stored value.
void shapeDictation(benchmark::State& state, const QString& output)
{
    const QString raw = mixedTranscript(1000);
    QVariantMap entries;
    entries.insert(correctionsKey, storedCorrections(int(state.range(0))));
    const PreferencesStore store(std::make_unique<MemoryPreferences>(entries));
    for (auto _ : state)
        benchmark::DoNotOptimize(shapeTranscript(raw, output, QStringLiteral("bn-BD"), store));
    state.counters["transcript_chars"] = double(raw.size());
}
BENCHMARK_CAPTURE(shapeDictation, banglish, QStringLiteral("banglish"))
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shapeDictation, bangla, QStringLiteral("bn"))
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// The first dictation after an edit of the list: the stored value differs at every call, so
// the first of the two passes compiles every expression again.
void shapeAfterEdit(benchmark::State& state)
{
    const QString raw = mixedTranscript(1000);
    const QString stored = storedCorrections(int(state.range(0)));
    PreferencesStore store(std::make_unique<MemoryPreferences>());
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        store.setString(correctionsKey, stored + (flip ? u"\nedit\tone"_s : u"\nedit\ttwo"_s));
        flip = !flip;
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            shapeTranscript(raw, QStringLiteral("banglish"), QStringLiteral("bn-BD"), store));
    }
}
BENCHMARK(shapeAfterEdit)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One pass of corrections given as a list: parsing aside, this is what every pass would cost
// if nothing were kept between calls.
void applyCompilingEveryCall(benchmark::State& state)
{
    const QString text = mixedTranscript(1000);
    const QList<CorrectionPair> pairs = parseCorrections(storedCorrections(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(applyCorrections(text, pairs));
}
BENCHMARK(applyCompilingEveryCall)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
