#include "storedusername.h"

#include "account/credentials.h"
#include "account/preferencesstore.h"

StoredUserName::StoredUserName(QObject* parent) : QObject(parent)
{
    refresh();
}

void StoredUserName::refresh()
{
    const QString name = Credentials(PreferencesStore::instance()).userName();
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}
