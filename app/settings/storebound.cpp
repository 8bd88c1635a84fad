#include "storebound.h"

namespace sorvani::settings {

void StoreBound::setStore(PreferencesStore* store)
{
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &PreferencesStore::changed, this, &StoreBound::refresh);
    emit storeChanged();
    refresh();
}

void StoreBound::refresh()
{
    if (m_store)
        read(*m_store);
}

} // namespace sorvani::settings
