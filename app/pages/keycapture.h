#pragma once
// Records a shortcut in Sorvani's own window. While `capturing`, the window holds the keyboard
// grab: on X11 a passive grab of another program (or Sorvani's own global shortcut) would
// otherwise take the very combination the user is pressing, and the recording could never
// see, let alone refuse, a combination that is already taken.
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace sorvani::pages {

class KeyCapture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool capturing READ isCapturing WRITE setCapturing NOTIFY capturingChanged)

public:
    explicit KeyCapture(QQuickItem* parent = nullptr);
    ~KeyCapture() override;

    bool isCapturing() const { return m_capturing; }
    void setCapturing(bool on);

signals:
    void capturingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void applyGrab();

    bool m_capturing = false;
    QPointer<QQuickWindow> m_grabbed;
};

} // namespace sorvani::pages
