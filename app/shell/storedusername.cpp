/*
 * Reloads the user name from the store through Credentials each time read runs.
 */
#include "storedusername.h"

#include "credentials.h"
#include "preferencesstore.h"

namespace sorvani::shell {

StoredUserName::StoredUserName(QObject* parent) : StoreBound(parent) {}

void StoredUserName::read(settings::PreferencesStore& store)
{
    const QString name = account::Credentials(store).userName();
    // An unchanged name returns early and emits nothing.
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

} // namespace sorvani::shell
