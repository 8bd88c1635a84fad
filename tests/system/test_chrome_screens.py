"""The compact strip and the information pages as they are drawn in a real window, light and
dark: colours where they matter, the strip's buttons and its drag under openbox, and a
screenshot of each screen."""
import time

from chrome_scene import BRAND, Scene, click, close_to, make_icon, pixel
from harness import Desktop, check, main, wait_until


def luminance(colour):
    r, g, b = colour
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def compact(desk, icon, dark):
    scene = Scene(desk, "compact", "--size", "250x120", "--app-icon", icon,
                  *(["--dark"] if dark else []))
    x, y, w, h = desk.geometry(scene.window)
    check((w, h) == (250, 120), f"strip size {(w, h)}")
    shot = desk.screenshot("compact-dark" if dark else "compact-light", scene.window)
    background = pixel(shot, 245, 4)
    check((luminance(background) < 80) == dark, f"background {background} (dark={dark})")
    # The scene's controller is recording: the 56 mic button is near black, centred at (34, 60).
    check(luminance(pixel(shot, 34, 40)) < 60, f"mic button {pixel(shot, 34, 40)}")

    click(desk, x + 34, y + 60)
    scene.expect("toggle")
    click(desk, x + 250 - 6 - 20, y + 60)
    scene.expect("setCompact false")

    # The whole strip moves the window (pressed on the status text, away from the buttons).
    desk.run(["xdotool", "mousemove", "--sync", str(x + 120), str(y + 12), "mousedown", "1"])
    for step in range(1, 9):
        desk.run(["xdotool", "mousemove", "--sync", str(x + 120 + 10 * step), str(y + 12 + 10 * step)])
    desk.run(["xdotool", "mouseup", "1"])
    wait_until(lambda: desk.geometry(scene.window)[:2] != (x, y), what="the strip to move")
    nx, ny, _, _ = desk.geometry(scene.window)
    check(abs(nx - x - 80) <= 20 and abs(ny - y - 80) <= 20, f"moved to {(nx, ny)} from {(x, y)}")
    scene.stop()


def page(desk, icon, name, dark=False, scrolls=0, size="480x760"):
    scene = Scene(desk, name, "--size", size, "--app-icon", icon, *(["--dark"] if dark else []))
    label = f"{name}{'-dark' if dark else ''}{'-' + size if size != '480x760' else ''}"
    shot = desk.screenshot(label, scene.window)
    check(close_to(pixel(shot, 300, 4), BRAND), f"{label}: title bar {pixel(shot, 300, 4)}")
    body = pixel(shot, 5, 300)
    check((luminance(body) < 80) == dark, f"{label}: page background {body}")
    if scrolls:
        x, y, w, h = desk.geometry(scene.window)
        desk.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2),
                  "click", "--repeat", str(scrolls), "--delay", "30", "5"])
        time.sleep(0.5)
        desk.screenshot(label + "-end", scene.window)
    scene.stop()


def test():
    with Desktop() as desk:
        icon = make_icon(desk)
        compact(desk, icon, dark=False)
        compact(desk, icon, dark=True)
        page(desk, icon, "about", scrolls=10)
        page(desk, icon, "about", dark=True)
        page(desk, icon, "howto", scrolls=15)
        page(desk, icon, "contact")
        page(desk, icon, "contact", dark=True)
        # The menu bar in a window narrower than its labels.
        page(desk, icon, "titlebar", size="300x560")
        page(desk, icon, "titlebar", dark=True)


main(test)
