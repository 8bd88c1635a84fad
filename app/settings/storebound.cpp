#include "storebound.h"

namespace sorvani::settings {

void StoreBound::setStore(PreferencesStore* store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
    refresh();
}

void StoreBound::refresh()
{
    if (m_store)
        read(*m_store);
}

} // namespace sorvani::settings
