#pragma once

#include "audioinputs.h"
#include "audiorecorderservice.h"
#include "preferencesstore.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace sorvani::dictation {

// Which input a recording uses for the user's choice and the microphones there are now.
struct MicrophoneUse {
    QString deviceId;      // empty: the system's default input
    bool fellBack = false; // a device was chosen but is not there
    bool operator==(const MicrophoneUse&) const = default;
};
// available is none while the system has not listed its inputs: the choice is then tried.
MicrophoneUse microphoneToUse(const QString& chosen,
                              const std::optional<QList<services::AudioInput>>& available);

// The "Which microphone" choice: the list for the Settings card ("Default microphone" first,
// then each input), the stored choice, and the input handed to the recorder. A chosen input
// that goes away leaves the choice stored, and recordings take the default input until it is
// back; a notice says so meanwhile.
class MicrophoneChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Start-up creates the microphone choice.")
    Q_PROPERTY(QStringList names READ names NOTIFY listChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY listChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    static inline const QString Key = QStringLiteral("sv_microphone");
    static inline const QString DefaultName = QStringLiteral("Default microphone");

    // inputs may be null where the platform cannot list its microphones: the list then holds
    // the default alone.
    MicrophoneChoice(settings::PreferencesStore& store, services::AudioInputs* inputs,
                     services::AudioRecorderService& recorder, QObject* parent = nullptr);

    QStringList names() const;
    // The entry of names that recordings use now: 0 for the default.
    int currentIndex() const;
    QString notice() const { return m_notice; }
    QString saveError() const { return m_saveError; }

    // Stores the entry of names as the choice (0: the default) and uses it from the next
    // recording on.
    Q_INVOKABLE void choose(int index);
    // Reads the stored choice again (another writer may have changed it).
    Q_INVOKABLE void refresh();

    static QString fallbackNotice(const QString& name);

signals:
    void listChanged();
    void noticeChanged();
    void saveErrorChanged();
    // The chosen input has just gone; recordings take the default. For the status line.
    void fellBack(const QString& notice);

private:
    void apply();

    settings::PreferencesStore& m_store;
    services::AudioInputs* m_inputs;
    services::AudioRecorderService& m_recorder;
    QList<services::AudioInput> m_list;
    QString m_chosen;
    QString m_chosenName; // as last listed, for the notice once the input is gone
    MicrophoneUse m_use;
    QString m_notice;
    QString m_saveError;
};

} // namespace sorvani::dictation
