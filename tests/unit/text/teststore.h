#pragma once

#include "preferencesfile.h"
#include "preferencesstore.h"

#include <QTemporaryDir>
#include <memory>

using namespace sorvani::settings;

// A real preferences store over its own file in a temporary folder. reopen() reads the file
// again into a fresh store, as the next start of the program would.
class TestStore {
public:
    TestStore() { reopen(); }

    PreferencesStore& operator*() { return *m_store; }
    PreferencesStore* operator->() { return m_store.get(); }

    PreferencesStore& reopen()
    {
        m_store = std::make_unique<PreferencesStore>(
            std::make_unique<PreferencesFile>(m_dir.filePath(QStringLiteral("preferences.json"))));
        return *m_store;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_store;
};
