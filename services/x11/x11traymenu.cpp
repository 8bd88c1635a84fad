/*
 * Runs the pop-up menu of the classic X11 tray icon. open sizes the window from the application
 * font and the entries, places it on the click's screen and shows it; the first exposure then
 * grabs pointer and keyboard. Mouse and key events move m_highlight over m_entries and choose a
 * row. A choice or a click outside calls dismiss, which drops the grab and hides the window, and
 * the chosen identifier reaches the Chosen callback only later, from the event loop.
 */
#include "x11traymenu.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>

namespace sorvani::services {

namespace {
constexpr int Padding = 6;
constexpr int TextIndent = 26; // room for the check mark
} // namespace

X11TrayMenu::X11TrayMenu(Chosen chosen) : m_chosen(std::move(chosen))
{
    setFlags(Qt::Popup | Qt::FramelessWindowHint);
    setTitle(QStringLiteral("Sorvani menu"));
}

int X11TrayMenu::rowHeight() const
{
    return QFontMetrics(QGuiApplication::font()).height() + 2 * Padding;
}

void X11TrayMenu::open(const QList<TrayMenuEntry>& entries, QPoint globalPosition)
{
    m_entries = entries;
    m_highlight = -1;
    const QFontMetrics metrics(QGuiApplication::font());
    int width = 120;
    for (const TrayMenuEntry& entry : entries)
        width = std::max(width, metrics.horizontalAdvance(entry.text) + TextIndent + 3 * Padding);
    // The extra 2 pixels are the one-pixel border drawn at top and bottom, which paintEvent and
    // rowAt also step over; with a font height of 15, rowHeight is 27 and three entries give a
    // height of 83.
    const QSize size(width, rowHeight() * int(entries.size()) + 2);

    // A tray sits at a screen edge: open the menu towards the middle of the screen.
    QRect area(globalPosition, size);
    if (QScreen* screen = QGuiApplication::screenAt(globalPosition)) {
        const QRect available = screen->availableGeometry();
        // A menu that would run past the right edge is flipped to end at the click instead: a
        // click at x 1900 on a screen 1920 wide with a width of 150 gives a right of 2049, so the
        // menu moves to span 1751..1900.
        if (area.right() > available.right())
            area.moveRight(globalPosition.x());
        if (area.bottom() > available.bottom())
            area.moveBottom(globalPosition.y());
        area.moveLeft(std::max(area.left(), available.left()));
        area.moveTop(std::max(area.top(), available.top()));
    }
    setGeometry(area);
    // Cleared so that the coming exposure takes the grab again even if an earlier open never
    // released it.
    m_grabbed = false;
    show();
    requestActivate();
    update();
}

void X11TrayMenu::dismiss()
{
    if (m_grabbed) {
        setMouseGrabEnabled(false);
        setKeyboardGrabEnabled(false);
        m_grabbed = false;
    }
    hide();
}

void X11TrayMenu::exposeEvent(QExposeEvent* event)
{
    QRasterWindow::exposeEvent(event);
    // A grab needs a mapped window, which the first exposure says it is.
    if (isExposed() && !m_grabbed) {
        // Only the pointer grab's result is kept; m_grabbed then decides whether dismiss releases
        // both grabs.
        m_grabbed = setMouseGrabEnabled(true);
        setKeyboardGrabEnabled(true);
    }
}

void X11TrayMenu::paintEvent(QPaintEvent*)
{
    const QPalette palette = QGuiApplication::palette();
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(), size()), palette.color(QPalette::Window));
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawRect(QRect(QPoint(), size()).adjusted(0, 0, -1, -1));
    const int height = rowHeight();
    for (int row = 0; row < m_entries.size(); ++row) {
        const TrayMenuEntry& entry = m_entries[row];
        const QRect rowRect(1, 1 + row * height, width() - 2, height);
        // A disabled row under the pointer stays in m_highlight but is drawn as if nothing were
        // highlighted.
        const bool highlighted = row == m_highlight && entry.enabled;
        if (highlighted)
            painter.fillRect(rowRect, palette.color(QPalette::Highlight));
        painter.setPen(!entry.enabled ? palette.color(QPalette::Disabled, QPalette::WindowText)
                       : highlighted  ? palette.color(QPalette::HighlightedText)
                                      : palette.color(QPalette::WindowText));
        if (entry.checkable && entry.checked)
            painter.drawText(rowRect.adjusted(Padding, 0, 0, 0), Qt::AlignVCenter,
                             QStringLiteral("\u2713"));
        painter.drawText(rowRect.adjusted(TextIndent, 0, -Padding, 0), Qt::AlignVCenter,
                         entry.text);
    }
}

int X11TrayMenu::rowAt(QPointF position) const
{
    if (!QRectF(QPointF(), size()).contains(position))
        return -1;
    // The 1 skips the top border; with rowHeight 27, y 28 falls in row 1, and y 0 gives -1/27,
    // which truncates to row 0.
    const int row = int(position.y() - 1) / rowHeight();
    return row >= 0 && row < m_entries.size() ? row : -1;
}

void X11TrayMenu::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position());
    if (row != m_highlight) {
        m_highlight = row;
        update();
    }
}

void X11TrayMenu::mousePressEvent(QMouseEvent* event)
{
    // With the pointer grabbed, a press anywhere else on the screen arrives here.
    if (rowAt(event->position()) < 0)
        dismiss();
}

void X11TrayMenu::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position());
    if (row >= 0)
        choose(row);
}

void X11TrayMenu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        dismiss();
        return;
    case Qt::Key_Up:
        moveHighlight(-1);
        return;
    case Qt::Key_Down:
        moveHighlight(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_highlight >= 0)
            choose(m_highlight);
        return;
    default:
        return;
    }
}

void X11TrayMenu::moveHighlight(int step)
{
    const int count = int(m_entries.size());
    // The number of tries is capped at the entry count, so a menu with every entry disabled leaves
    // the highlight where it was; stepping down from the last of 4 rows gives (3+1+4)%4, the first
    // row.
    for (int tries = 0, row = m_highlight; tries < count; ++tries) {
        row = (row + step + count) % count;
        if (m_entries[row].enabled) {
            m_highlight = row;
            update();
            return;
        }
    }
}

void X11TrayMenu::choose(int row)
{
    if (!m_entries[row].enabled)
        return;
    const QString identifier = m_entries[row].identifier;
    // Closed first: a choice may end the program, and the menu must not count as a window
    // that keeps it running.
    dismiss();
    // The identifier is copied out of m_entries before the call, and the call is queued with this
    // menu as its context, so it is dropped if the menu is destroyed first.
    QTimer::singleShot(0, this, [this, identifier] { m_chosen(identifier); });
}

} // namespace sorvani::services
