#pragma once

#include "preferencesstore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace sorvani::settings {

// A QML object that shows stored preferences: the screen that creates it sets the store, and
// the object reads what it shows from it then and whenever the store's memory changes. Without
// a store it shows what it was made with. What it writes goes through save(), which says in
// saveError why a write did not reach the settings file.
class StoreBound : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(sorvani::settings::PreferencesStore* store READ store WRITE setStore NOTIFY
                   storeChanged REQUIRED)
    // Why the last change could not be written to the settings file; empty when it was.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    using QObject::QObject;

    PreferencesStore* store() const { return m_store; }
    void setStore(PreferencesStore* store);
    QString saveError() const { return m_saveError; }

    Q_INVOKABLE void refresh();

signals:
    void storeChanged();
    void saveErrorChanged();

protected:
    // Takes in the stored values; emits the change signals of what changed only.
    virtual void read(PreferencesStore& store) = 0;
    // Runs the write on the store (nothing without one), keeps why it failed in saveError and
    // reads again. A failed write still leaves the value in the store's memory, so this run
    // follows it; the screen says that it will not survive a restart.
    void save(const std::function<void(PreferencesStore&)>& write);

private:
    QPointer<PreferencesStore> m_store;
    QString m_saveError;
};

} // namespace sorvani::settings
