// The start and stop sounds: what they are made of (heard as two notes in the right order, no
// click at any edge, quiet), their conversion into the formats output devices ask for, and the
// switch of the Settings card over the stored preference.
#include "cueplayer.h"
#include "preferencesbackend.h"
#include "preferencesstore.h"
#include "soundcue.h"
#include "soundcuechoice.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace sorvani::dictation;
using namespace sorvani::settings;

// Lets SoundCue values be placed in QTest data columns.
Q_DECLARE_METATYPE(SoundCue)

namespace {

// Energy of one frequency in a stretch of samples (Goertzel).
double power(const std::vector<qint16>& samples, size_t from, size_t to, double frequency, int rate)
{
    // The coefficient 2·cos(2πf/rate) tunes the filter to one frequency; e.g. 990 Hz at 48000 Hz
    // gives 2·cos(0.1296) ≈ 1.983.
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
        // s1 and s2 keep the two previous filter outputs. Samples are taken from index from up to,
        // but not including, to.
        const double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude at the tuned frequency, computed from the last two states. Callers only
    // compare these values with each other, so they are not normalised.
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

// Keeps preferences in a map the test can read and change directly. With failing set, writeAll
// throws before touching stored, so the last saved map stays as it was.
class DiskBackend final : public PreferencesBackend {
public:
    QVariantMap stored;
    bool failing = false;
    QVariantMap readAll() const override { return stored; }
    void writeAll(const QVariantMap& entries) override
    {
        if (failing)
            throw PreferencesError("Sorvani cannot save its settings file (disk full).");
        stored = entries;
    }
};

} // namespace

class TestSoundCue : public QObject {
    Q_OBJECT

private slots:
    void samples_data()
    {
        QTest::addColumn<SoundCue>("cue");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        // Each row pairs a cue and a sample rate with its two note frequencies in order: start
        // rises from 660 to 990 Hz and stop falls back.
        QTest::newRow("start at 48 kHz: rising") << SoundCue::Start << 48000 << 660.0 << 990.0;
        QTest::newRow("start at 44.1 kHz") << SoundCue::Start << 44100 << 660.0 << 990.0;
        QTest::newRow("stop at 48 kHz: falling") << SoundCue::Stop << 48000 << 990.0 << 660.0;
        QTest::newRow("stop at 16 kHz") << SoundCue::Stop << 16000 << 990.0 << 660.0;
    }

    void samples()
    {
        QFETCH(SoundCue, cue);
        QFETCH(int, rate);
        QFETCH(double, first);
        QFETCH(double, second);
        const auto tones = soundcues::tones(cue);
        QCOMPARE(tones[0].frequency, first);
        QCOMPARE(tones[1].frequency, second);

        const std::vector<qint16> sound = soundcues::samples(cue, rate);
        // Sample index where the second note begins: the first note's length in samples, rounded.
        // For example, a 100 ms note at 44100 Hz would give 4410.
        const size_t split = size_t(std::lround(tones[0].milliseconds * rate / 1000.0));
        // The total length must be the sum of the two rounded note lengths, with no gap or tail
        // after them.
        QCOMPARE(sound.size(), split + size_t(std::lround(tones[1].milliseconds * rate / 1000.0)));
        QVERIFY(soundcues::lengthMilliseconds(cue) <= 200);

        // Each half is its own note: the expected one far louder than the other.
        QVERIFY(power(sound, 0, split, first, rate) > 50 * power(sound, 0, split, second, rate));
        // The factor of 50 allows for leakage near the split but still fails if the notes are
        // swapped or mixed together.
        QVERIFY(power(sound, split, sound.size(), second, rate) >
                50 * power(sound, split, sound.size(), first, rate));

        // Quiet, but there; silent at both ends and where the notes meet; and no step between
        // neighbouring samples larger than the highest note itself makes (a click would).
        int peak = 0;
        for (const qint16 s : sound)
            peak = std::max(peak, std::abs(int(s)));
        // The peak must reach at least 15% of full scale and stay within soundcues::Peak of it,
        // plus one for rounding.
        QVERIFY2(peak >= int(0.15 * 32767) && peak <= int(soundcues::Peak * 32767) + 1,
                 qPrintable(QString::number(peak)));
        // Under 100 out of 32767 at the ends and on both sides of the split means the sound fades
        // in and out rather than jumping.
        QVERIFY(std::abs(sound.front()) < 100 && std::abs(sound.back()) < 100);
        QVERIFY(std::abs(sound[split - 1]) < 100 && std::abs(sound[split]) < 100);
        // A sine of amplitude peak at 990 Hz moves at most 2π·990/rate·peak between samples, plus
        // 5% margin; e.g. at 48000 Hz with peak 10000 that is about 1296, or 1361 with the margin.
        const double steepest = 2 * std::numbers::pi * 990.0 / rate * peak * 1.05;
        for (size_t i = 1; i < sound.size(); ++i)
            QVERIFY2(std::abs(sound[i] - sound[i - 1]) <= steepest, qPrintable(QString::number(i)));
    }

    void differentCues()
    {
        // The two cues must differ, and a zero rate must give an empty buffer rather than fail.
        QVERIFY(soundcues::samples(SoundCue::Start, 48000) !=
                soundcues::samples(SoundCue::Stop, 48000));
        QVERIFY(soundcues::samples(SoundCue::Start, 0).empty());
    }

    void render_data()
    {
        // The rows cover every sample format the decoding switch below handles, with one to six
        // channels.
        QTest::addColumn<QAudioFormat::SampleFormat>("sampleFormat");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::newRow("16-bit mono") << QAudioFormat::Int16 << 1 << 48000;
        QTest::newRow("16-bit stereo 44.1 kHz") << QAudioFormat::Int16 << 2 << 44100;
        QTest::newRow("float stereo (a shared Windows device)")
            << QAudioFormat::Float << 2 << 48000;
        QTest::newRow("32-bit, 6 channels") << QAudioFormat::Int32 << 6 << 48000;
        QTest::newRow("8-bit mono") << QAudioFormat::UInt8 << 1 << 22050;
    }

    void render()
    {
        QFETCH(QAudioFormat::SampleFormat, sampleFormat);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QAudioFormat format;
        format.setSampleFormat(sampleFormat);
        format.setChannelCount(channels);
        format.setSampleRate(rate);

        // Expected mono samples at the same rate, so render must not resample or change the
        // length.
        const std::vector<qint16> expected = soundcues::samples(SoundCue::Start, rate);
        const QByteArray pcm = CuePlayer::render(SoundCue::Start, format);
        const int width = format.bytesPerSample();
        // Byte size is frames × channels × bytes per sample, with no header or padding.
        QCOMPARE(pcm.size(), qsizetype(expected.size()) * channels * width);
        // Every channel of every frame carries the mono sample, at the format's scale.
        for (size_t frame = 0; frame < expected.size(); ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                // Frames are interleaved: channel c of frame f starts (f·channels + c)·width bytes
                // in.
                const char* at = pcm.constData() + (frame * channels + channel) * width;
                double value = 0; // back to 16-bit scale
                switch (sampleFormat) {
                case QAudioFormat::UInt8:
                    // Unsigned 8-bit audio is centred on 128, so subtracting 128 and multiplying
                    // by 256 returns the 16-bit scale.
                    value = (quint8(*at) - 128) * 256.0;
                    break;
                case QAudioFormat::Int16: {
                    qint16 v;
                    std::memcpy(&v, at, 2);
                    value = v;
                    break;
                }
                case QAudioFormat::Int32: {
                    qint32 v;
                    std::memcpy(&v, at, 4);
                    // 32-bit values are 65536 times the 16-bit scale.
                    value = v / 65536.0;
                    break;
                }
                default: {
                    float v;
                    std::memcpy(&v, at, 4);
                    // Float samples are scaled by 32768 to compare with the 16-bit scale.
                    value = v * 32768.0;
                    break;
                }
                }
                // 8-bit output keeps only the top byte, so it may be off by up to 256. The other
                // formats must match within rounding.
                const double tolerance = sampleFormat == QAudioFormat::UInt8 ? 256 : 0.5;
                if (std::abs(value - expected[frame]) > tolerance)
                    QFAIL(qPrintable(QStringLiteral("frame %1 channel %2: %3 for %4")
                                         .arg(frame)
                                         .arg(channel)
                                         .arg(value)
                                         .arg(expected[frame])));
            }
        }
    }

    void renderRefusesUnknownFormat()
    {
        // A default QAudioFormat has no sample format set, and render must answer it with an empty
        // array.
        QCOMPARE(CuePlayer::render(SoundCue::Stop, QAudioFormat()), QByteArray());
    }

    void choiceFollowsTheStore()
    {
        auto backend = std::make_unique<DiskBackend>();
        DiskBackend& disk = *backend;
        PreferencesStore store(std::move(backend));
        SoundCueChoice choice;
        QSignalSpy changed(&choice, &SoundCueChoice::enabledChanged);
        // The store is attached before the first read; attaching it to an absent key must not emit
        // enabledChanged.
        choice.setStore(&store);
        QVERIFY2(!choice.isEnabled(), "absent is off");
        QCOMPARE(changed.count(), 0);

        choice.setEnabled(true);
        QVERIFY(choice.isEnabled());
        QCOMPARE(changed.count(), 1);
        // Changing the switch writes through to the backend under PreferenceKey.
        QCOMPARE(disk.stored.value(soundcues::PreferenceKey), QVariant(true));
        QVERIFY(choice.saveError().isEmpty());

        // A failed write: this run follows the switch, the card says it was not saved.
        disk.failing = true;
        choice.setEnabled(false);
        QVERIFY(!choice.isEnabled());
        // The store keeps the new value in memory even though the disk still holds true.
        QVERIFY(store.contains(soundcues::PreferenceKey) &&
                !store.getBool(soundcues::PreferenceKey));
        QCOMPARE(disk.stored.value(soundcues::PreferenceKey), QVariant(true));
        // The card's error text must start with the fixed prefix.
        QVERIFY(choice.saveError().startsWith(QStringLiteral("Not saved: ")));
        disk.failing = false;
        // Setting the same value again retries the write, and success clears the error.
        choice.setEnabled(false);
        QVERIFY(choice.saveError().isEmpty());
        QCOMPARE(disk.stored.value(soundcues::PreferenceKey), QVariant(false));

        // A value written by someone else, read at a refresh.
        disk.stored.insert(soundcues::PreferenceKey, true);
        // The store rereads the backend first and then the choice rereads the store; the card
        // shows the outside value only after both.
        store.reload();
        choice.refresh();
        QVERIFY(choice.isEnabled());
    }
};

// A QCoreApplication is enough here: signals and audio formats need no windows.
QTEST_GUILESS_MAIN(TestSoundCue)
#include "tst_soundcue.moc"
