/*
 * Binds a screen object to the store. Each store change, and each save whether or not it succeeds,
 * ends in read().
 */
#include "storebound.h"

#include "preferencesbackend.h"

namespace sorvani::settings {

void StoreBound::setStore(PreferencesStore* store)
{
    if (store == m_store)
        return;
    // Disconnects the old store so its changes stop calling refresh.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &PreferencesStore::changed, this, &StoreBound::refresh);
    emit storeChanged();
    refresh();
}

void StoreBound::save(const std::function<void(PreferencesStore&)>& write)
{
    if (!m_store)
        return;
    QString error;
    try {
        write(*m_store);
    } catch (const PreferencesError& failure) {
        error = QStringLiteral("Not saved: ") + QString::fromStdString(failure.what());
    }
    if (error != m_saveError) {
        m_saveError = error;
        emit saveErrorChanged();
    }
    refresh();
}

void StoreBound::refresh()
{
    if (m_store)
        read(*m_store);
}

} // namespace sorvani::settings
