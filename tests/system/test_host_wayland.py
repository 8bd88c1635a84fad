"""In a Wayland session the program says on standard error that Wayland is not supported
yet: with an X display available it runs through XWayland (Qt's xcb platform) and its window
comes up; without one it ends with exit code 1 instead of failing silently."""
from harness import SORVANI, Desktop, check, main, wait_until


def test():
    with Desktop() as desk:
        env = dict(desk.env, XDG_SESSION_TYPE="wayland", WAYLAND_DISPLAY="wayland-sorvani-test")
        env.pop("QT_QPA_PLATFORM")
        sorvani = desk.spawn([SORVANI], env=env)
        window = desk.find_window(pid=sorvani.pid)
        desk.wait_painted(window)
        desk.run(["xdotool", "windowactivate", "--sync", window, "key", "alt+F4"])
        code = wait_until(lambda: sorvani.poll() is not None and (sorvani.returncode,),
                          what="the program to end")[0]
        errors = sorvani.stderr.read()
        check("Wayland sessions are not supported yet; running through XWayland" in errors,
              f"no notice on standard error: {errors!r}")
        check(code == 0, f"exit code {code}")

        env.pop("DISPLAY")
        alone = desk.spawn([SORVANI], env=env)
        code = wait_until(lambda: alone.poll() is not None and (alone.returncode,),
                          what="the program to end")[0]
        errors = alone.stderr.read()
        check(code == 1, f"exit code without any display: {code}")
        check("Wayland sessions are not supported yet" in errors and "DISPLAY is not set" in errors,
              f"standard error without any display: {errors!r}")


main(test)
