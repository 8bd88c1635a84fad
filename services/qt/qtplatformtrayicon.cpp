/*
 * Drives Qt's platform tray icon and menu objects directly. show() installs the tray on its first
 * call through the platform theme, remembers a refusal, and then pushes the icon, tooltip and
 * menu. The menu is rebuilt only when the sequence of identifiers changes; otherwise the existing
 * items are retitled and re-synced. Clicks and menu choices reach the handlers through zero-delay
 * timers, so they run after the platform's own event handling has returned. hide() tears down the
 * tray, items and menu, and a later show() installs them again.
 */
#include "qtplatformtrayicon.h"

#include <QGuiApplication>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformmenu.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>

namespace sorvani::services {

QtPlatformTrayIcon::QtPlatformTrayIcon() = default;

QtPlatformTrayIcon::~QtPlatformTrayIcon()
{
    // Tears down the platform tray and menu items while the handlers and menu still exist.
    hide();
}

void QtPlatformTrayIcon::setHandlers(MenuHandler onMenu, ActivateHandler onActivate)
{
    m_onMenu = std::move(onMenu);
    m_onActivate = std::move(onActivate);
}

bool QtPlatformTrayIcon::install()
{
    if (m_tray)
        return true;
    // The platform decides once per process whether a tray exists (Qt caches the D-Bus
    // answer), so asking again after a refusal would only repeat it.
    if (m_unavailable)
        return false;
    // With no platform theme, m_tray stays null and the tray counts as unavailable from then on.
    QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    if (theme)
        m_tray.reset(theme->createPlatformSystemTrayIcon());
    if (!m_tray || !m_tray->isSystemTrayAvailable()) {
        m_tray.reset();
        m_unavailable = true;
        return false;
    }
    m_tray->init();
    connect(m_tray.get(), &QPlatformSystemTrayIcon::activated, this,
            [this](QPlatformSystemTrayIcon::ActivationReason reason) {
                // Only single and double clicks activate; other reasons, such as the context-menu
                // click, are ignored here.
                if (reason != QPlatformSystemTrayIcon::Trigger &&
                    reason != QPlatformSystemTrayIcon::DoubleClick)
                    return;
                // Queued: the handler may close the window, which must not happen inside
                // the platform's own event handling.
                QTimer::singleShot(0, this, [this] {
                    if (m_onActivate)
                        m_onActivate();
                });
            });
    // The menu may be null; updateMenu then does nothing, and the icon shows without a menu.
    m_menu.reset(m_tray->createMenu());
    return true;
}

bool QtPlatformTrayIcon::show(const TrayContent& content)
{
    if (!install())
        return false;
    m_tray->updateIcon(content.icon);
    m_tray->updateToolTip(content.toolTip);
    updateMenu(content.menu);
    return true;
}

void QtPlatformTrayIcon::updateMenu(const QList<TrayMenuEntry>& entries)
{
    // Lists that are equal in every field need no work at all.
    if (!m_menu || entries == m_entries)
        return;
    // Example: going from [mute, quit] to [mute, quit] with new text keeps both items and re-syncs
    // them, while going from [quit] to [mute, quit] rebuilds the whole menu.
    bool sameEntries = entries.size() == m_entries.size();
    for (qsizetype i = 0; sameEntries && i < entries.size(); ++i)
        sameEntries = entries[i].identifier == m_entries[i].identifier;
    if (!sameEntries) {
        clearMenu();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            std::unique_ptr<QPlatformMenuItem> item(m_menu->createMenuItem());
            // If an item cannot be created, the build stops; m_items then holds fewer items than
            // there are entries, and the loop below touches only the items that exist.
            if (!item)
                break;
            // The tag is the entry's index in the list.
            item->setTag(quintptr(i));
            item->setVisible(true);
            item->setIsSeparator(false);
            const QString identifier = entries[i].identifier;
            // The identifier is captured by value, so each item keeps reporting its own entry
            // after m_entries is replaced.
            connect(item.get(), &QPlatformMenuItem::activated, this,
                    [this, identifier] { report(identifier); });
            m_menu->insertMenuItem(item.get(), nullptr);
            m_items.push_back(std::move(item));
        }
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        const TrayMenuEntry& entry = entries[qsizetype(i)];
        QPlatformMenuItem& item = *m_items[i];
        item.setText(entry.text);
        item.setEnabled(entry.enabled);
        item.setCheckable(entry.checkable);
        item.setChecked(entry.checked);
        m_menu->syncMenuItem(&item);
    }
    // Remembered so the next call can compare against it.
    m_entries = entries;
    // The platform is handed the menu again only after items were added or removed; changes to
    // text and flags travel through syncMenuItem.
    if (!sameEntries)
        m_tray->updateMenu(m_menu.get());
}

void QtPlatformTrayIcon::clearMenu()
{
    // Each item is taken out of the platform menu before its owning pointer frees it.
    for (const auto& item : m_items)
        m_menu->removeMenuItem(item.get());
    m_items.clear();
    m_entries.clear();
}

void QtPlatformTrayIcon::report(const QString& identifier)
{
    // After the menu has closed and its D-Bus call or Windows message has returned.
    QTimer::singleShot(0, this, [this, identifier] {
        if (m_onMenu)
            m_onMenu(identifier);
    });
}

void QtPlatformTrayIcon::hide()
{
    if (!m_tray)
        return;
    // Cleanup runs before the tray is freed; the menu is emptied while it still exists.
    m_tray->cleanup();
    m_tray.reset();
    if (m_menu)
        clearMenu();
    m_menu.reset();
}

} // namespace sorvani::services
