// Whether the start cue delays the recording: the time from a first press of the dictation
// controller to the moment the sound server has the recording stream, with the cues off (the
// baseline) and on, alternating press by press in one run. The recorder is the real one (a
// connection of its own to a private PulseAudio server with a null source as the microphone and
// a null sink as the speakers); a second connection of this program watches the server's
// notices of new recording and playback streams and stamps them on the steady clock. With the
// cues on it also reports when the cue's playback stream appeared, and how long the press
// itself took (it returns after handing the cue to the output).
#include "unit/dictation/dictationfakes.h"
#include "unit/dictation/dictationtestbed.h"

#include "dictationcontroller.h"
#include "qt/qtaudiorecorder.h"
#include "soundcue.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <pulse/pulseaudio.h>
#include <vector>

using namespace sorvani::dictation;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Presses = 20; // per setting

std::atomic<Clock::rep> recordingStreamAt{0};
std::atomic<Clock::rep> playbackStreamAt{0};

void onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t, void*)
{
    if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_NEW)
        return;
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT)
        recordingStreamAt.store(now);
    else if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT)
        playbackStreamAt.store(now);
}

void onState(pa_context* context, void* loop)
{
    (void)context;
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// The watching connection, on a thread of libpulse's own so that its stamps do not wait for
// this program's event loop.
class StreamWatch {
public:
    StreamWatch()
    {
        m_loop = pa_threaded_mainloop_new();
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "cue bench watch");
        pa_context_set_state_callback(m_context, &onState, m_loop);
        pa_context_set_subscribe_callback(m_context, &onEvent, nullptr);
        pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        pa_threaded_mainloop_lock(m_loop);
        pa_threaded_mainloop_start(m_loop);
        while (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
                qFatal("cannot connect to the private sound server");
            pa_threaded_mainloop_wait(m_loop);
        }
        pa_operation_unref(
            pa_context_subscribe(m_context,
                                 pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT |
                                                        PA_SUBSCRIPTION_MASK_SINK_INPUT),
                                 nullptr, nullptr));
        pa_threaded_mainloop_unlock(m_loop);
    }
    ~StreamWatch()
    {
        pa_threaded_mainloop_stop(m_loop);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_threaded_mainloop_free(m_loop);
    }

private:
    pa_threaded_mainloop* m_loop;
    pa_context* m_context;
};

// A PulseAudio server of this run only: a silent microphone and speakers that go nowhere.
class PrivateServer {
public:
    PrivateServer()
    {
        const QString socket = m_folder.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_folder.path());
        env.insert(QStringLiteral("PULSE_STATE_PATH"), m_folder.path());
        env.insert(QStringLiteral("HOME"), m_folder.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_server.setProcessEnvironment(env);
        m_server.setStandardErrorFile(m_folder.filePath(QStringLiteral("server.log")));
        m_server.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--disable-shm=yes"), QStringLiteral("--realtime=no"),
             QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
             QStringLiteral("-L"), QStringLiteral("module-null-source source_name=microphone"),
             QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=speakers")});
        if (!m_server.waitForStarted())
            qFatal("pulseaudio did not start (Debian: pulseaudio)");
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));
        for (int i = 0; i < 300 && !QFile::exists(socket); ++i)
            QThread::msleep(20);
        QProcess::execute(QStringLiteral("pactl"),
                          {QStringLiteral("set-default-source"), QStringLiteral("microphone")});
    }
    ~PrivateServer()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_server;
};

double milliseconds(Clock::rep from, Clock::rep to)
{
    return std::chrono::duration<double, std::milli>(Clock::duration(to - from)).count();
}

// Lets the event loop run (the cue's output, the recorder's file) until done or a bound.
template <typename Done> bool spinUntil(Done done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Figures {
    std::vector<double> toStream, pressReturn, toCueStream;
};

void print(const char* name, std::vector<double> values)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    std::printf("| %-40s | %8.1f | %8.1f | %8.1f |\n", name, values[values.size() / 2],
                values.front(), values.back());
}

} // namespace

int main(int argc, char** argv)
{
    PrivateServer server; // before Qt reads the environment
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorvani"));

    DictationTestBed bed;
    bed.installModel(SpeechEngine::english());
    bed.control({{QStringLiteral("transcript"), QByteArray("hello\n")}});
    sorvani::services::QtAudioRecorder recorder;
    FakePaste paste;
    DictationController controller(*bed.preferences, recorder, nullptr, paste, bed.programFolder());
    controller.refreshEngineInstalled();
    StreamWatch watch;

    Figures off, on;
    for (int press = 0; press < 2 * Presses; ++press) {
        const bool cues = press % 2 == 1;
        bed.preferences->setBool(soundcues::PreferenceKey, cues);
        recordingStreamAt.store(0);
        playbackStreamAt.store(0);
        const Clock::rep start = Clock::now().time_since_epoch().count();
        QCoro::waitFor(controller.press());
        const Clock::rep returned = Clock::now().time_since_epoch().count();
        if (!controller.isRecording() || !spinUntil([] { return recordingStreamAt.load() != 0; }))
            qFatal("no recording: %s", qPrintable(controller.status()));
        if (cues && !spinUntil([] { return playbackStreamAt.load() != 0; }))
            qFatal("the start cue opened no output");
        Figures& figures = cues ? on : off;
        figures.toStream.push_back(milliseconds(start, recordingStreamAt.load()));
        figures.pressReturn.push_back(milliseconds(start, returned));
        if (cues)
            figures.toCueStream.push_back(milliseconds(start, playbackStreamAt.load()));
        // A short recording, stopped and transcribed by the whisper-cli test double; then a
        // pause past the cue's release, so that every press starts from the same state.
        spinUntil(
            [start] { return milliseconds(start, Clock::now().time_since_epoch().count()) > 300; });
        QCoro::waitFor(controller.press());
        spinUntil([start] {
            return milliseconds(start, Clock::now().time_since_epoch().count()) > 2000;
        });
    }

    std::printf("%d presses each, cues off and on alternating\n\n", Presses);
    std::printf("| %-40s | %8s | %8s | %8s |\n", "ms from press()", "median", "min", "max");
    std::printf("|------------------------------------------|----------|----------|----------|\n");
    print("to the recording stream, cues off", off.toStream);
    print("to the recording stream, cues on", on.toStream);
    print("to press() returning, cues off", off.pressReturn);
    print("to press() returning, cues on", on.pressReturn);
    print("to the cue's playback stream, cues on", on.toCueStream);
    return 0;
}
