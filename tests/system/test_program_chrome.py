"""The window chrome of the real program under openbox: the floating mic turns the window into
a 250 x 120 always-on-top strip at the same top-left corner and back; dragging the title bar
moves the window; Min sends it to the taskbar while Ctrl+Alt+K still starts a recording; and
"Close app" ends the program cleanly, leaving Ctrl+Alt+K free for others."""
from chrome_scene import BRAND, close_to, drag, is_iconic, pixel
from harness import (Desktop, check, click_at, click_text, docs_screenshot, main, press_shortcut,
                     screen_text,
                     shortcut_is_free, wait_shown, wait_until)
from program_session import (always_on_top, back_to_full_button, close_app, minimise,
                             minimum_size, prepare, recording_streams, restore, start)


def test():
    with Desktop() as desk:
        prepare(desk)
        sorvani, window = start(desk)
        wait_shown(desk, window, "Floating mic")
        x, y, w, h = desk.geometry(window)
        check((w, h) == (480, 760), f"full window {(w, h)}")
        check(minimum_size(desk, window) == (380, 560),
              f"full window minimum {minimum_size(desk, window)}")
        check(not always_on_top(desk, window), "the full window starts always on top")
        check(not shortcut_is_free(desk), "home reached but Ctrl+Alt+K is not held")

        # The floating mic: the same corner, the strip's size, above other windows.
        click_text(desk, window, "Floating mic (stays on top of chats)")
        desk.wait_geometry(window, (x, y, 250, 120))
        wait_until(lambda: always_on_top(desk, window), what="_NET_WM_STATE_ABOVE")
        check(minimum_size(desk, window) == (250, 120),
              f"compact minimum {minimum_size(desk, window)}")
        shot = docs_screenshot(desk, "floating-mic", window)
        check(not close_to(pixel(shot, 125, 4), BRAND), "the title bar is still shown")
        # Left of the mic glyph, inside the 56 round button.
        check(close_to(pixel(shot, 6 + 10, 60), BRAND), "no red mic button at the left")
        shown = screen_text(desk, window)
        check("click in a chat box" in shown.lower(), f"the strip shows no status line: {shown}")

        # Back to the full window, grown from the strip's corner.
        click_at(desk, window, *back_to_full_button(desk, window))
        desk.wait_geometry(window, (x, y, 480, 760))
        wait_until(lambda: not always_on_top(desk, window), what="ABOVE to be cleared")
        check(minimum_size(desk, window) == (380, 560),
              f"minimum after going back {minimum_size(desk, window)}")
        wait_shown(desk, window, "Floating mic")

        # Dragging the title (not a button) hands the window to openbox to move.
        drag(desk, window, (x + 200, y + 24), (150, 80))
        check(desk.geometry(window)[2:] == (480, 760),
              f"resized by the drag: {desk.geometry(window)}")

        # Min: in the background, Ctrl+Alt+K still starts a recording.
        check(recording_streams(desk) == 0, "something records before the shortcut")
        minimise(desk, window)
        press_shortcut(desk)
        wait_until(lambda: recording_streams(desk) == 1, what="a recording from the shortcut")
        check(is_iconic(desk, window), "the shortcut brought the window back")
        restore(desk, window)
        wait_shown(desk, window, "Listening")
        desk.screenshot("listening-after-min", window)

        # Close, "Close app": a clean end, and the combination is free for others.
        code = close_app(desk, sorvani, window, screenshot="close-confirmation")
        check(code == 0, f"exit code {code}")
        check(shortcut_is_free(desk), "Ctrl+Alt+K is still grabbed after the program ended")


main(test)
