"""The own title bar over the real window-manager service under openbox: dragging the bar
moves the window, Max maximizes and restores with its icon, a double click maximizes without
touching the icon, Min iconifies, and the close confirmation quits only on "Close app"."""

from chrome_scene import (BRAND, Scene, click, close_to, drag, is_iconic, is_maximized,
                          make_icon, pixel)
from harness import Desktop, check, main, wait_until


def test():
    with Desktop() as desk:
        scene = Scene(desk, "titlebar", "--app-icon", make_icon(desk))
        window = scene.window
        x, y, w, h = desk.geometry(window)
        check((w, h) == (480, 760), f"scene size {(w, h)}")
        shot = desk.screenshot("title-bar", window)
        check(close_to(pixel(shot, 300, 4), BRAND), f"bar colour {pixel(shot, 300, 4)}")
        check(close_to(pixel(shot, 300, 60), (250, 250, 250), 10), "light page under the bar")

        # Dragging the title (not a button) hands the window to openbox to move.
        x, y = drag(desk, window, (x + 200, y + 24), (150, 80))

        def max_button():
            gx, gy, gw, _ = desk.geometry(window)
            return gx + gw - 4 - 40 - 20, gy + 24

        # Max twice: maximized, then back to the same place and size.
        click(desk, *max_button())
        wait_until(lambda: is_maximized(desk, window), what="Max to maximize")
        desk.screenshot("maximized-by-max", window)
        click(desk, *max_button())
        wait_until(lambda: not is_maximized(desk, window), what="Max to restore")
        desk.wait_geometry(window, (x, y, 480, 760))

        # A double click on the bar maximizes and restores as well.
        click(desk, x + 200, y + 24, repeat=2)
        wait_until(lambda: is_maximized(desk, window), what="a double click to maximize")
        desk.screenshot("maximized-by-double-click", window)
        gx, gy, _, _ = desk.geometry(window)
        click(desk, gx + 200, gy + 24, repeat=2)
        wait_until(lambda: not is_maximized(desk, window), what="a double click to restore")

        # Min sends the window to the taskbar; the program keeps running.
        click(desk, x + 480 - 4 - 80 - 20, y + 24)
        wait_until(lambda: is_iconic(desk, window), what="Min to iconify")
        check(scene.running(), "still running after Min")
        desk.run(["xdotool", "windowactivate", "--sync", window])
        wait_until(lambda: not is_iconic(desk, window), what="the window to come back")
        x, y, _, _ = desk.geometry(window)

        def open_confirmation():
            click(desk, x + 480 - 4 - 20, y + 24)
            buttons = {}
            for _ in range(2):
                name, bx, by = scene.expect("").split()
                buttons[name] = (x + int(bx), y + int(by))
            return buttons

        # Escape, Cancel and a click outside the dialog all keep it running.
        buttons = open_confirmation()
        desk.screenshot("close-confirmation", window)
        desk.run(["xdotool", "key", "Escape"])
        scene.expect("confirmation closed")
        buttons = open_confirmation()
        click(desk, *buttons["cancelButton"])
        scene.expect("confirmation closed")
        buttons = open_confirmation()
        click(desk, x + 20, y + 700)
        scene.expect("confirmation closed")
        check(scene.running(), "no dismissal quits")

        # "Close app" is the only yes.
        buttons = open_confirmation()
        click(desk, *buttons["closeAppButton"])
        scene.expect("close confirmed")
        code = wait_until(lambda: scene.process.poll() is not None and (scene.process.returncode,),
                          what="the scene to end")[0]
        check(code == 0, f"exit code {code}")


main(test)
