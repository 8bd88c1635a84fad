// The dictation controller's own overhead on the second press: from toggle to the "Pasted."
// status, minus the time the whisper-cli test double itself runs (it stamps its start and end
// on the steady clock this process reads too). The paste is a stand-in without the fixed
// 250 ms waits of the real one, so nothing else needs subtracting. What remains is the
// controller, the transcriber's file and settings work, shaping, and starting and reaping the
// child process. One press per repetition, 20 repetitions; the median is the figure.
#include "unit/dictation/dictationfakes.h"
#include "unit/dictation/dictationtestbed.h"

#include "dictationcontroller.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace sorvani::dictation;

namespace {

double milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void secondPressToPasted(benchmark::State& state)
{
    DictationTestBed bed;
    bed.installModel(SpeechEngine::english());
    bed.setLanguages(QStringLiteral("bn-BD"), QStringLiteral("en"));
    bed.preferences->setString(QStringLiteral("sv_my_words"), QStringLiteral("Mirpur\nনাহার"));
    bed.control({{QStringLiteral("transcript"), QByteArray("Please meet me at Mirpur ten\n"
                                                           "at five in the evening\n")}});
    FakeRecorderService recorder;
    recorder.wav = toneWav(5.0);
    FakePaste paste;
    DictationController controller(*bed.preferences, recorder, nullptr, paste, bed.programFolder());
    controller.refreshEngineInstalled();

    double total = 0, engine = 0;
    for (auto _ : state) {
        QCoro::waitFor(controller.press()); // starts recording; not timed
        const auto start = std::chrono::steady_clock::now();
        QCoro::waitFor(controller.press());
        const auto end = std::chrono::steady_clock::now();
        if (!controller.status().startsWith(QStringLiteral("Pasted."))) {
            state.SkipWithError(qPrintable(controller.status()));
            break;
        }
        const QJsonObject run = bed.runs().last();
        const double doubleMs = (run[QStringLiteral("ended_ns")].toDouble() -
                                 run[QStringLiteral("started_ns")].toDouble()) /
                                1e6;
        total = milliseconds(end - start);
        engine = doubleMs;
        state.SetIterationTime((total - engine) / 1000.0);
    }
    state.counters["total_ms"] = total;
    state.counters["whisper_double_ms"] = engine;
}
BENCHMARK(secondPressToPasted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });

// For comparison: what starting and reaping the same child process costs on its own, outside
// the controller (wall time of QProcess start to finished, minus the double's own run).
void childProcessAlone(benchmark::State& state)
{
    DictationTestBed bed;
    bed.installModel(SpeechEngine::english());
    bed.control({{QStringLiteral("transcript"), QByteArray("Please meet me at Mirpur ten\n")}});
    const QString wav = bed.path(QStringLiteral("sv_voice.wav"));
    writeFile(wav, toneWav(5.0));
    const QStringList arguments{QStringLiteral("-m"),       modelFile(SpeechEngine::english()),
                                QStringLiteral("-f"),       wav,
                                QStringLiteral("-l"),       QStringLiteral("bn"),
                                QStringLiteral("-tr"),      QStringLiteral("-nt"),
                                QStringLiteral("-np"),      QStringLiteral("-otxt"),
                                QStringLiteral("-of"),      wav + ".out",
                                QStringLiteral("--prompt"), QStringLiteral("Mirpur")};
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        const auto start = std::chrono::steady_clock::now();
        process.start(bed.path(QStringLiteral("program/whisper/whisper-cli")), arguments);
        process.waitForFinished(-1);
        const auto end = std::chrono::steady_clock::now();
        const QJsonObject run = bed.runs().last();
        const double doubleMs = (run[QStringLiteral("ended_ns")].toDouble() -
                                 run[QStringLiteral("started_ns")].toDouble()) /
                                1e6;
        state.SetIterationTime((milliseconds(end - start) - doubleMs) / 1000.0);
    }
}
BENCHMARK(childProcessAlone)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorvani"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
