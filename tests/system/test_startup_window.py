"""The started window: 480 x 760, centred on the monitor under the cursor, 380 x 560 minimum,
titled Sorvani; closing it ends the program with 0."""
from harness import Desktop, check, main, wait_until

LEFT = ("left", 0, 0, 1920, 1080)
RIGHT = ("right", 1920, 0, 1280, 1024)


def test():
    for cursor, monitor in (((2500, 500), RIGHT), ((300, 300), LEFT)):
        with Desktop(width=3200, height=1200, monitors=[LEFT, RIGHT]) as desk:
            desk.run(["xdotool", "mousemove", str(cursor[0]), str(cursor[1])])
            sorvani = desk.start_sorvani()
            window = desk.find_window(pid=sorvani.pid)
            _, mx, my, mw, mh = monitor
            desk.wait_geometry(window, (mx + mw // 2 - 240, my + mh // 2 - 380, 480, 760))

            hints = desk.xprop(window, "WM_NORMAL_HINTS")
            check("minimum size: 380 by 560" in hints, f"minimum size missing: {hints}")
            name = desk.xprop(window, "_NET_WM_NAME")
            check('"Sorvani"' in name, f"title: {name}")
            desk.screenshot(f"started-on-{monitor[0]}", window)

            # A normal close (the window manager's close request) ends the run with 0.
            desk.run(["xdotool", "windowactivate", "--sync", window, "key", "alt+F4"])
            code = wait_until(lambda: sorvani.poll() is not None and (sorvani.returncode,),
                              what="the program to end")[0]
            check(code == 0, f"exit code {code}, stderr: {sorvani.stderr.read()}")


main(test)
