#pragma once

#include "common/nullwindowmanager.h"
#include "shortcutowner.h"

#include <QStringList>

using namespace sorvani::dictation;

// Holds the shortcut as the dictation controller does: registering while held and releasing
// while free do nothing. Calls go into a log shared with the other fakes of a test.
class FakeShortcutOwner final : public ShortcutOwner {
public:
    explicit FakeShortcutOwner(QStringList& log) : m_log(log) {}
    bool held = false;
    int registrations = 0;

    void registerShortcut() override
    {
        if (held)
            return;
        held = true;
        ++registrations;
        m_log.append(QStringLiteral("register"));
    }
    void releaseShortcut() override
    {
        if (!held)
            return;
        held = false;
        m_log.append(QStringLiteral("release"));
    }

private:
    QStringList& m_log;
};

// Only destroy matters to routing; the rest does nothing.
class FakeWindowManager final : public NullWindowManager {
public:
    explicit FakeWindowManager(QStringList& log) : m_log(log) {}

    QSize size() const override { return {480, 760}; }
    void destroy() override { m_log.append(QStringLiteral("destroy")); }

private:
    QStringList& m_log;
};
