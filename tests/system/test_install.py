"""`cmake --install` into a temporary prefix gives a program that starts from its link on
PATH to its first screen, and a menu entry that desktop-file-validate accepts."""
import os
import subprocess
import tempfile

from harness import BUILD_DIR, Desktop, check, main


def test():
    with tempfile.TemporaryDirectory() as prefix:
        install = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix],
                                 capture_output=True, text=True)
        check(install.returncode == 0, f"install failed: {install.stderr}")

        entry = os.path.join(prefix, "share", "applications", "sorvani.desktop")
        validate = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        check(validate.returncode == 0 and not validate.stdout.strip(),
              f"desktop-file-validate: {validate.stdout}{validate.stderr}")
        icon = os.path.join(prefix, "share", "icons", "hicolor", "48x48", "apps", "sorvani.png")
        check(os.path.isfile(icon), "no 48x48 icon in the icon theme")

        with Desktop() as desk:
            program = desk.spawn([os.path.join(prefix, "bin", "sorvani")])
            window = desk.find_window(pid=program.pid)
            desk.wait_painted(window)
            check(program.poll() is None, "the installed program ended")


main(test)
