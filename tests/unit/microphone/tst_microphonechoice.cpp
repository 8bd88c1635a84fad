// Which microphone a recording uses: the stored choice while its device is listed, the
// default while it is not (with a notice and one status report when it goes), the chosen one
// again once it is back; the list the card shows; choosing stores the device id, or removes
// the key for the default.
#include "account/memorybackend.h"
#include "microphonechoice.h"
#include "preferencesstore.h"

#include <QSignalSpy>
#include <QTest>

using namespace sorvani::dictation;
using sorvani::services::AudioInput;
using InputList = QList<AudioInput>;

namespace {

// An empty optional means the system has not listed any devices yet. change replaces the list and
// then calls the handler, as a system notification would.
class FakeInputs final : public sorvani::services::AudioInputs {
public:
    std::optional<InputList> list;
    Handler handler;

    std::optional<InputList> inputs() const override { return list; }
    void setChangeHandler(Handler h) override { handler = std::move(h); }
    void change(std::optional<InputList> now)
    {
        list = std::move(now);
        // The handler can be empty until MicrophoneChoice registers one.
        if (handler)
            handler();
    }
};

class FakeRecorder final : public sorvani::services::AudioRecorderService {
public:
    // The starting text shows that setInputDevice was never called, which is different from "",
    // the default device.
    QString device = QStringLiteral("<never set>");

    bool hasPermission() override { return true; }
    void start(const QString&) override {}
    QString stop() override { return {}; }
    bool isRecording() const override { return false; }
    void setInputDevice(const QString& id) override { device = id; }
};

const AudioInput BuiltIn{"alsa_input.pci", "Built-in Audio"};
const AudioInput Headset{"bluez_source.headset", "হেডসেট Headset"};
const AudioInput Usb{"alsa_input.usb", "USB Microphone"};

struct Bed {
    std::shared_ptr<MemoryDisk> disk = std::make_shared<MemoryDisk>();
    std::unique_ptr<PreferencesStore> store;
    FakeInputs inputs;
    FakeRecorder recorder;
    std::unique_ptr<MicrophoneChoice> choice;

    // The stored map is placed on the disk before the store is built so the store reads it, and
    // the list is set before the choice is built so its constructor sees it. choice is declared
    // last, so it is destroyed first while the store, inputs and recorder it uses still exist.
    explicit Bed(const QVariantMap& stored = {}, std::optional<InputList> list = std::nullopt)
    {
        disk->stored = stored;
        store = std::make_unique<PreferencesStore>(std::make_unique<MemoryBackend>(disk));
        inputs.list = std::move(list);
        choice = std::make_unique<MicrophoneChoice>(*store, &inputs, recorder);
    }
};

} // namespace

Q_DECLARE_METATYPE(std::optional<InputList>)

class TestMicrophoneChoice : public QObject {
    Q_OBJECT

private slots:
    void decidesTheInput_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<std::optional<InputList>>("available");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("fellBack");
        const std::optional<InputList> both = InputList{BuiltIn, Headset};
        // An empty choice means the default and never counts as a fallback.
        QTest::newRow("default") << "" << both << "" << false;
        QTest::newRow("chosen and there") << Headset.id << both << Headset.id << false;
        QTest::newRow("chosen and gone") << Usb.id << both << "" << true;
        // An empty but present list counts as listed, so the chosen device is missing and the
        // choice falls back.
        QTest::newRow("nothing listed at all")
            << Usb.id << std::optional<InputList>(InputList()) << "" << true;
        // While nothing is listed yet, the stored device is tried and no fallback is reported.
        QTest::newRow("not listed yet: tried")
            << Usb.id << std::optional<InputList>() << Usb.id << false;
        QTest::newRow("default, not listed yet") << "" << std::optional<InputList>() << "" << false;
    }

    void decidesTheInput()
    {
        QFETCH(QString, chosen);
        QFETCH(std::optional<InputList>, available);
        QFETCH(QString, device);
        QFETCH(bool, fellBack);
        QCOMPARE(microphoneToUse(chosen, available), (MicrophoneUse{device, fellBack}));
    }

    void followsTheDeviceAwayAndBack()
    {
        Bed bed({{MicrophoneChoice::Key, Headset.id}});
        QSignalSpy fellBack(bed.choice.get(), &MicrophoneChoice::fellBack);
        // Before the system has listed anything, the choice is tried.
        QCOMPARE(bed.recorder.device, Headset.id);
        // Before any list arrives, only the default entry is shown.
        QCOMPARE(bed.choice->names(), QStringList{"Default microphone"});

        bed.inputs.change(InputList{BuiltIn, Headset});
        QCOMPARE(bed.choice->names(),
                 QStringList({"Default microphone", "Built-in Audio", "হেডসেট Headset"}));
        // Entry 0 is the default, so the device at list position i is entry i + 1: Headset is
        // second, so its entry is 2.
        QCOMPARE(bed.choice->currentIndex(), 2);
        QCOMPARE(bed.choice->notice(), QString());

        // Unplugged: the default, a notice naming it, one report; the choice stays stored.
        QSignalSpy listChanged(bed.choice.get(), &MicrophoneChoice::listChanged);
        bed.inputs.change(InputList{BuiltIn});
        QCOMPARE(bed.recorder.device, QString());
        QCOMPARE(bed.choice->names(), QStringList({"Default microphone", "Built-in Audio"}));
        QCOMPARE(bed.choice->currentIndex(), 0);
        QVERIFY(listChanged.count() >= 1);
        // The notice names the missing device by its display name.
        QCOMPARE(bed.choice->notice(), MicrophoneChoice::fallbackNotice("হেডসেট Headset"));
        QCOMPARE(fellBack.count(), 1);
        // The signal carries the same text as the notice in its first argument.
        QCOMPARE(fellBack.at(0).at(0).toString(), bed.choice->notice());
        // The fallback does not touch the stored choice, so the device is used again when it
        // returns.
        QCOMPARE(bed.disk->stored.value(MicrophoneChoice::Key).toString(), Headset.id);

        // Another device comes: still the default, and no second report.
        bed.inputs.change(InputList{BuiltIn, Usb});
        QCOMPARE(bed.recorder.device, QString());
        // While the chosen device stays missing, another change produces no second report.
        QCOMPARE(fellBack.count(), 1);

        // Plugged in again: the chosen one, without a notice.
        bed.inputs.change(InputList{Headset, BuiltIn, Usb});
        QCOMPARE(bed.recorder.device, Headset.id);
        // Headset is now first in the list, so its entry is 1.
        QCOMPARE(bed.choice->currentIndex(), 1);
        QCOMPARE(bed.choice->notice(), QString());
    }

    void chosenDeviceMissingAtStartFallsBackOnceListed()
    {
        Bed bed({{MicrophoneChoice::Key, Usb.id}}, InputList{BuiltIn});
        QCOMPARE(bed.recorder.device, QString());
        // Usb is not in the list, so only its stored id is at hand, and the notice is expected to
        // carry that id.
        QVERIFY(bed.choice->notice().contains(Usb.id));
    }

    void choosingStoresTheDeviceOrTheDefault()
    {
        Bed bed({}, InputList{BuiltIn, Headset});
        QCOMPARE(bed.recorder.device, QString());
        QCOMPARE(bed.choice->currentIndex(), 0);

        // Entry 2 is list position 1, Headset. Its id is stored and given to the recorder at once.
        bed.choice->choose(2);
        QCOMPARE(bed.disk->stored.value(MicrophoneChoice::Key).toString(), Headset.id);
        QCOMPARE(bed.recorder.device, Headset.id);
        QCOMPARE(bed.choice->currentIndex(), 2);

        bed.choice->choose(3); // past the list: nothing
        // Negative entries are ignored as well.
        bed.choice->choose(-1);
        QCOMPARE(bed.recorder.device, Headset.id);

        bed.choice->choose(0);
        // Choosing the default removes the key instead of storing an empty id.
        QVERIFY(!bed.disk->stored.contains(MicrophoneChoice::Key));
        QCOMPARE(bed.recorder.device, QString());
        QCOMPARE(bed.choice->saveError(), QString());
    }

    void anotherWritersChoiceCounts()
    {
        Bed bed({}, InputList{BuiltIn, Headset});
        bed.disk->stored.insert(MicrophoneChoice::Key, Headset.id);
        // After the store reloads, a value written by someone else is applied to the recorder.
        bed.store->reload();
        QCOMPARE(bed.recorder.device, Headset.id);
    }

    void aFailedSaveIsShownAndTheChoiceStillUsed()
    {
        Bed bed({}, InputList{BuiltIn, Headset});
        // The disk refuses every write.
        bed.disk->failWhen = [](const QVariantMap&) { return true; };
        bed.choice->choose(1);
        QVERIFY(bed.choice->saveError().contains("cannot save"));
        // Entry 1 is BuiltIn, and it is used even though saving it failed.
        QCOMPARE(bed.recorder.device, BuiltIn.id);
    }
};

QTEST_GUILESS_MAIN(TestMicrophoneChoice)
#include "tst_microphonechoice.moc"
