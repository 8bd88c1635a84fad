#include "storedusername.h"

#include "credentials.h"
#include "preferencesstore.h"

namespace sorvani::shell {

StoredUserName::StoredUserName(QObject* parent) : QObject(parent) {}

void StoredUserName::setStore(settings::PreferencesStore* store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
    refresh();
}

void StoredUserName::refresh()
{
    if (!m_store)
        return;
    const QString name = account::Credentials(*m_store).userName();
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

} // namespace sorvani::shell
