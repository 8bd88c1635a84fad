/*
 * Lists Qt's audio inputs as id and description pairs, and passes Qt's notice of inputs coming and
 * going on to the handler last set.
 */
#include "qtaudioinputs.h"

#include <QAudioDevice>

namespace sorvani::services {

QtAudioInputs::QtAudioInputs()
{
    // The handler is read at each notice, so it may be set before or after construction; while
    // none is set, notices are dropped.
    QObject::connect(&m_devices, &QMediaDevices::audioInputsChanged, &m_devices, [this] {
        if (m_handler)
            m_handler();
    });
}

std::optional<QList<AudioInput>> QtAudioInputs::inputs() const
{
    QList<AudioInput> list;
    // The id is the device's id bytes read as UTF-8, the same conversion the recorder uses when it
    // matches its chosen input.
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        list.append({QString::fromUtf8(device.id()), device.description()});
    return list;
}

} // namespace sorvani::services
