#pragma once
// The classic X11 tray has no menu protocol: the icon's owner draws its own pop-up. Without
// QtWidgets there is no QMenu, so this is a small pop-up window painted with QPainter. It
// grabs the pointer and keyboard while open, so a click anywhere else closes it, as a menu
// does.

#include "trayicon.h"

#include <QRasterWindow>
#include <functional>

namespace sorvani::services {

class X11TrayMenu : public QRasterWindow {
    Q_OBJECT
public:
    using Chosen = std::function<void(const QString& identifier)>;

    explicit X11TrayMenu(Chosen chosen);

    // Opens the menu with its top-left corner at the point, kept on the point's screen.
    void open(const QList<TrayMenuEntry>& entries, QPoint globalPosition);
    void dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int rowAt(QPointF position) const;
    int rowHeight() const;
    void choose(int row);
    void moveHighlight(int step);

    Chosen m_chosen;
    QList<TrayMenuEntry> m_entries;
    int m_highlight = -1;
    bool m_grabbed = false;
};

} // namespace sorvani::services
