// X11 keeps no contents for a window that is not mapped, and Qt Quick renders a window only
// after the X server has exposed it, so the first frame cannot be drawn into the window before
// it is mapped. What the server can do is paint a window's background pixmap at the moment it
// maps the window, before any client draws. The application's first frame is therefore
// rendered once offscreen (QQuickWindow::grabWindow does that for a window that is not
// exposed), put into a pixmap and set as the window's background just before Qt maps it.
// From the map on, the window shows that frame until Qt's own first frame replaces it.
// Pixel layouts other than 32-bit little-endian true colour are left alone (the window is
// then shown as Qt would show it).
#include "x11platformwindow.h"

#include "../windowrect.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace sorvani::host {

namespace {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

const xcb_visualtype_t* findVisual(xcb_connection_t* c, xcb_visualid_t id)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem;
         xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == id)
                    return visuals.data;
            }
        }
    }
    return nullptr;
}

int bitsPerPixel(xcb_connection_t* c, uint8_t depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(xcb_get_setup(c)); formats.rem;
         xcb_format_next(&formats)) {
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    }
    return 0;
}

// Whether the window's pixels are laid out as QImage's 32-bit RGB formats are in memory.
bool takesQImagePixels(xcb_connection_t* c, xcb_window_t window, uint8_t depth)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes)
        return false;
    const xcb_visualtype_t* visual = findVisual(c, attributes->visual);
    return visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
           visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
           visual->blue_mask == 0xff && (depth == 24 || depth == 32) &&
           bitsPerPixel(c, depth) == 32 &&
           xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
}

// The frame the application's scene draws first, rendered offscreen at the window's size.
QImage renderFirstFrame(QQuickWindow& window)
{
    // The content item is sized on the window's first resize event, which a hidden window
    // has not had yet; without this the scene would be laid out at zero size.
    window.contentItem()->setSize(window.size());
    return window.grabWindow();
}

void putImage(xcb_connection_t* c, xcb_pixmap_t pixmap, uint8_t depth, const QImage& image)
{
    xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // One request carries at most the server's maximum request length (in 4-byte units).
    const uint32_t maxBytes = xcb_get_maximum_request_length(c) * 4u - 64u;
    const int rowsPerRequest =
        std::max(1, static_cast<int>(maxBytes / static_cast<uint32_t>(image.bytesPerLine())));
    for (int y = 0; y < image.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(image.width()),
                      uint16_t(rows), 0, int16_t(y), 0, depth,
                      uint32_t(rows * image.bytesPerLine()), image.constScanLine(y));
    }
    xcb_free_gc(c, gc);
}

} // namespace

void X11PlatformWindow::windowCreated(QQuickWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const xcb_window_t id = xcb_window_t(window.winId());
    const QRect logical = window.geometry();
    const WindowRect target = scaleWindowRect(
        {logical.x(), logical.y(), logical.width(), logical.height()}, window.devicePixelRatio());
    Reply<xcb_get_geometry_reply_t> now(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!now || (now->x == target.x && now->y == target.y && now->width == target.width &&
                 now->height == target.height))
        return;
    const uint32_t values[] = {uint32_t(target.x), uint32_t(target.y), uint32_t(target.width),
                               uint32_t(target.height)};
    xcb_configure_window(c, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
}

void X11PlatformWindow::beforeFirstShow(QQuickWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const xcb_window_t id = xcb_window_t(window.winId());
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0 ||
        !takesQImagePixels(c, id, geometry->depth))
        return;

    QImage frame = renderFirstFrame(window);
    if (frame.isNull())
        return;
    const QSize size(geometry->width, geometry->height);
    frame = frame.convertToFormat(geometry->depth == 32 ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
    if (frame.size() != size)
        frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, geometry->depth, pixmap, id, geometry->width, geometry->height);
    putImage(c, pixmap, geometry->depth, frame);
    xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window holds its own reference to the background.
    xcb_free_pixmap(c, pixmap);
    xcb_flush(c);
}

void X11PlatformWindow::afterFirstFrame(QQuickWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(c, xcb_window_t(window.winId()), XCB_CW_BACK_PIXMAP, &none);
    xcb_flush(c);
}

} // namespace sorvani::host
