/*
 * Decides which audio input the recorder uses, from the stored choice and the inputs the system
 * lists, and keeps the Settings card's list, index and notice in step. Construction, a store
 * change, a device change and choose() all end in apply(). apply() lists the inputs again,
 * computes a MicrophoneUse with microphoneToUse(), hands its device id to the recorder, and emits
 * only the signals whose values changed. m_chosen keeps the choice while its device is absent, so
 * the device is used again once it is listed again.
 */
#include "microphonechoice.h"

#include <stdexcept>

namespace sorvani::dictation {

MicrophoneUse microphoneToUse(const QString& chosen,
                              const std::optional<QList<services::AudioInput>>& available)
{
    // An empty choice means the default input. While no list exists yet, the chosen id is passed
    // on untried rather than treated as missing, so no fallback notice appears before the system
    // answers.
    if (chosen.isEmpty() || !available)
        return {chosen, false};
    for (const services::AudioInput& input : *available) {
        if (input.id == chosen)
            return {chosen, false};
    }
    // The device is chosen but not listed, so the default input (empty id) is used, and fellBack
    // marks this for the notice.
    return {QString(), true};
}

MicrophoneChoice::MicrophoneChoice(settings::PreferencesStore& store, services::AudioInputs* inputs,
                                   services::AudioRecorderService& recorder, QObject* parent)
    : QObject(parent), m_store(store), m_inputs(inputs), m_recorder(recorder)
{
    // A connected or removed input runs apply() again with the current list.
    if (m_inputs)
        m_inputs->setChangeHandler([this] { apply(); });
    // Another writer's choice (or a reload) counts from the next recording on.
    connect(&m_store, &settings::PreferencesStore::changed, this, &MicrophoneChoice::refresh);
    refresh();
}

QString MicrophoneChoice::fallbackNotice(const QString& name)
{
    return QStringLiteral("The chosen microphone (%1) is not connected. Sorvani records from "
                          "the default microphone until it is back.")
        .arg(name);
}

QStringList MicrophoneChoice::names() const
{
    QStringList names{DefaultName};
    for (const services::AudioInput& input : m_list)
        names << input.description;
    return names;
}

int MicrophoneChoice::currentIndex() const
{
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        // The result is offset by one because names() puts the default first. A fallen-back use
        // has an empty deviceId and so maps to entry 0.
        if (!m_use.deviceId.isEmpty() && m_list[i].id == m_use.deviceId)
            return int(i) + 1;
    }
    return 0;
}

void MicrophoneChoice::choose(int index)
{
    // Entry 0 is the default, so an index equal to m_list.size() is the last input, not past the
    // end.
    if (index < 0 || index > m_list.size())
        return;
    const QString id = index == 0 ? QString() : m_list[index - 1].id;
    QString error;
    try {
        if (id.isEmpty())
            m_store.remove(Key);
        else
            m_store.setString(Key, id);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    // Emits only when the error text changes; a later successful store clears a shown error.
    if (error != m_saveError) {
        m_saveError = error;
        emit saveErrorChanged();
    }
    // Used for this run even when it could not be stored.
    if (id != m_chosen)
        m_chosenName.clear();
    m_chosen = id;
    apply();
}

void MicrophoneChoice::refresh()
{
    const QString chosen = m_store.getString(Key).value_or(QString());
    if (chosen != m_chosen)
        m_chosenName.clear();
    m_chosen = chosen;
    apply();
}

void MicrophoneChoice::apply()
{
    const std::optional<QList<services::AudioInput>> available =
        m_inputs ? m_inputs->inputs() : std::nullopt;
    const QList<services::AudioInput> list = available.value_or(QList<services::AudioInput>());
    // Keeps the description from the latest listing, so the notice can still name the device after
    // it is removed.
    for (const services::AudioInput& input : list) {
        if (input.id == m_chosen)
            m_chosenName = input.description;
    }
    const MicrophoneUse use = microphoneToUse(m_chosen, available);
    // The comparison runs before m_list and m_use are overwritten. A switch of device with an
    // unchanged list still counts, since currentIndex changes.
    const bool listChangedNow = list != m_list || use != m_use;
    // Only the step from "in use" to "fallen back" raises fellBack, so further device changes
    // while the input stays absent do not repeat the status message.
    const bool newlyFallen = use.fellBack && !m_use.fellBack;
    m_list = list;
    m_use = use;
    m_recorder.setInputDevice(use.deviceId);
    if (listChangedNow)
        emit listChanged();

    // Uses the raw id when the device was never listed during this run.
    const QString notice =
        use.fellBack ? fallbackNotice(m_chosenName.isEmpty() ? m_chosen : m_chosenName) : QString();
    if (notice != m_notice) {
        m_notice = notice;
        emit noticeChanged();
    }
    if (newlyFallen)
        emit fellBack(notice);
}

} // namespace sorvani::dictation
