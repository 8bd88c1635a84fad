#pragma once

#include "preferencesstore.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace sorvani::settings {

// A QML object that shows stored preferences: the screen that creates it sets the store, and
// the object reads what it shows from it then and whenever the store's memory changes. Without
// a store it shows what it was made with.
class StoreBound : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(sorvani::settings::PreferencesStore* store READ store WRITE setStore NOTIFY
                   storeChanged REQUIRED)

public:
    using QObject::QObject;

    PreferencesStore* store() const { return m_store; }
    void setStore(PreferencesStore* store);

    Q_INVOKABLE void refresh();

signals:
    void storeChanged();

protected:
    // Takes in the stored values; emits the change signals of what changed only.
    virtual void read(PreferencesStore& store) = 0;

private:
    QPointer<PreferencesStore> m_store;
};

} // namespace sorvani::settings
