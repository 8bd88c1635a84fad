#include "x11trayicon.h"

#include "x11traymenu.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRasterWindow>
#include <QTimer>

// Xlib's headers define macros (Bool, Status) that Qt's headers refuse to follow.
#include "x11display.h"

namespace sorvani::services {

namespace {
constexpr long SystemTrayRequestDock = 0;
constexpr long XEmbedMapped = 1;
constexpr int StartSize = 24; // the tray resizes the window to its own icon size
} // namespace

class X11TrayIcon::IconWindow : public QRasterWindow {
public:
    explicit IconWindow(X11TrayIcon& owner) : m_owner(owner)
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        resize(StartSize, StartSize);
    }

    void setIcon(const QIcon& icon)
    {
        m_icon = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Without an ARGB visual the tray's background cannot show through; the window
        // colour is the closest neutral ground.
        QPainter painter(this);
        const QRect area(QPoint(), size());
        painter.fillRect(area, QGuiApplication::palette().color(QPalette::Window));
        const int side = std::min(area.width(), area.height());
        QRect square(0, 0, side, side);
        square.moveCenter(area.center());
        m_icon.paint(&painter, square.marginsRemoved(QMargins(1, 1, 1, 1)));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            QTimer::singleShot(0, this, [this] {
                if (m_owner.m_onActivate)
                    m_owner.m_onActivate();
            });
        } else if (event->button() == Qt::RightButton) {
            m_owner.openMenu(event->globalPosition().toPoint());
        }
    }

private:
    X11TrayIcon& m_owner;
    QIcon m_icon;
};

X11TrayIcon::X11TrayIcon() = default;

X11TrayIcon::~X11TrayIcon()
{
    hide();
}

void X11TrayIcon::setHandlers(MenuHandler onMenu, ActivateHandler onActivate)
{
    m_onMenu = std::move(onMenu);
    m_onActivate = std::move(onActivate);
}

X11TrayIcon::Placement X11TrayIcon::placed()
{
    Display* display = m_display->get();
    X11ErrorTrap trap(display);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    const Status found =
        XQueryTree(display, Window(m_window->winId()), &root, &parent, &children, &count);
    if (children)
        XFree(children);
    if (trap.sync() != Success || !found)
        return Placement::Gone;
    return parent == root ? Placement::OnRoot : Placement::InTray;
}

unsigned long X11TrayIcon::trayOwner()
{
    if (!m_display) {
        try {
            m_display = std::make_unique<X11Display>();
        } catch (const std::exception&) {
            return None;
        }
    }
    const QByteArray selection =
        "_NET_SYSTEM_TRAY_S" + QByteArray::number(DefaultScreen(m_display->get()));
    return XGetSelectionOwner(m_display->get(), m_display->atom(selection.constData()));
}

void X11TrayIcon::dock(unsigned long owner)
{
    Display* display = m_display->get();
    const Window window = Window(m_window->winId());
    const Atom xembedInfo = m_display->atom("_XEMBED_INFO");
    const long info[2] = {0, XEmbedMapped}; // protocol version, and "map me once embedded"
    XChangeProperty(display, window, xembedInfo, xembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = owner;
    event.xclient.message_type = m_display->atom("_NET_SYSTEM_TRAY_OPCODE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = SystemTrayRequestDock;
    event.xclient.data.l[2] = long(window);
    X11ErrorTrap trap(display); // the owner may vanish between the look-up and the request
    XSendEvent(display, owner, False, NoEventMask, &event);
    if (trap.sync() == Success)
        m_owner = owner;
}

bool X11TrayIcon::show(const TrayContent& content)
{
    m_content = content;
    const Window owner = trayOwner();
    if (owner == None) {
        // The tray went away. Trays keep their icons in their save-set, so the server hands
        // our window back to the root window, where it would stay as a stray square; a tray
        // that comes back gets a new one.
        m_window.reset();
        m_owner = None;
        return false;
    }
    const Placement placement = m_window ? placed() : Placement::Gone;
    if (placement == Placement::Gone) {
        // Never created, or destroyed with a tray that did not keep it.
        m_window = std::make_unique<IconWindow>(*this);
        m_window->create();
        m_owner = None;
    }
    m_window->setTitle(content.toolTip);
    m_window->setIcon(content.icon);
    if (placement == Placement::InTray)
        m_embedded = true;
    // A tray that restarted has forgotten the icon. It may even own the selection with the
    // same window id (the server reuses a gone client's ids), so an icon that was in a tray
    // and is back on the root window counts as forgotten too.
    if (owner != m_owner || (m_embedded && placement == Placement::OnRoot)) {
        m_embedded = false;
        dock(owner);
    }
    return m_owner != None;
}

void X11TrayIcon::openMenu(QPoint globalPosition)
{
    if (m_content.menu.isEmpty())
        return;
    if (!m_menu) {
        m_menu = std::make_unique<X11TrayMenu>([this](const QString& identifier) {
            if (m_onMenu)
                m_onMenu(identifier);
        });
    }
    m_menu->open(m_content.menu, globalPosition);
}

void X11TrayIcon::hide()
{
    if (m_menu)
        m_menu->dismiss();
    m_menu.reset();
    // Destroying the docked window is how a tray icon leaves the tray.
    m_window.reset();
    m_owner = None;
}

} // namespace sorvani::services
