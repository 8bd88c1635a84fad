#include "keycapture.h"

#include <QQuickWindow>

namespace sorvani::pages {

KeyCapture::KeyCapture(QQuickItem* parent) : QQuickItem(parent) {}

KeyCapture::~KeyCapture()
{
    if (m_grabbed)
        m_grabbed->setKeyboardGrabEnabled(false);
}

void KeyCapture::setCapturing(bool on)
{
    if (m_capturing == on)
        return;
    m_capturing = on;
    applyGrab();
    emit capturingChanged();
}

void KeyCapture::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        applyGrab();
}

void KeyCapture::applyGrab()
{
    QQuickWindow* wanted = m_capturing ? window() : nullptr;
    if (m_grabbed == wanted)
        return;
    if (m_grabbed)
        m_grabbed->setKeyboardGrabEnabled(false);
    m_grabbed = wanted;
    // A refused grab (another program holds the keyboard) leaves the window its ordinary key
    // events; the recording still works for combinations nobody holds.
    if (m_grabbed)
        m_grabbed->setKeyboardGrabEnabled(true);
}

} // namespace sorvani::pages
