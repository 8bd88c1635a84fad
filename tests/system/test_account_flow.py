"""The account flow in the real program: the first start creates and shows a login, continue
leads home, a restart opens on home, the account menu changes the login and logs out, the
login screen refuses a wrong password, and a logged-in mark removed while the program is in
the background brings the login screen at the next activation."""
import difflib
import hashlib
import json
import re

from harness import (Desktop, activate, check, click_at, click_text, clipboard_text,
                     main, press, read_line, screen_text, scroll, type_text, wait_shown,
                     wait_until)
from program_session import choose_account_entry, open_account_menu

USER_NAME = re.compile(r"^sv_[A-HJ-NP-Z]{2}[1-9][0-9]{3}$")
PASSWORD = re.compile(r"^[A-HJ-NP-Za-km-np-z2-9]{10}$")


def read_preferences(desk):
    with open(desk.preferences_path, encoding="utf-8") as file:
        return json.load(file)


def stored_login_is(desk, user, password):
    stored = read_preferences(desk)
    digest = hashlib.sha256((stored["sv_salt"] + "::" + password).encode("utf-8")).hexdigest()
    return stored["sv_user"] == user and stored["sv_pass_hash"] == digest


def reads_as(text, word):
    """Whether OCR text holds the generated word, allowing a misread character or two."""
    return any(difflib.SequenceMatcher(None, token, word).ratio() >= 0.75
               for token in text.split())


def copied_login(desk):
    text = clipboard_text(desk)
    return text if text.startswith("Sorvani\n") else None


def start(desk):
    sorvani = desk.start_sorvani()
    window = desk.find_window(pid=sorvani.pid)
    desk.wait_painted(window)
    return sorvani, window


def close(desk, sorvani, window):
    activate(desk, window)
    press(desk, "alt+F4")
    code = wait_until(lambda: sorvani.poll() is not None and (sorvani.returncode,),
                      what="the program to end")[0]
    check(code == 0, f"exit code {code}")


def logged_in_line(desk, window, text="Logged in as"):
    """The line ends the home screen's scrolling column: the wheel brings it into view.
    Returns all text read once it shows."""
    def scrolled_to_it():
        scroll(desk, window)
        shown = screen_text(desk, window)
        return text.lower() in shown.replace("|", "I").lower() and shown
    return wait_until(scrolled_to_it, timeout=45, interval=0.2, what=f'"{text}" on screen')


def test():
    with Desktop() as desk:
        # First start: a login is made and shown once.
        sorvani, window = start(desk)
        shown = wait_shown(desk, window, "Welcome to Sorvani")
        for text in ("Your login was created automatically. Write it down, or change it now.",
                     "I have saved it – continue", "Change user name / password"):
            check(text.replace("–", "-").lower() in shown.replace("|", "I").lower(),
                  f'"{text}" missing on the new-account screen: {shown}')
        desk.screenshot("1-new-account", window)

        click_text(desk, window, "Copy user name and password")
        copied = wait_until(lambda: copied_login(desk), what="the login on the clipboard")
        lines = copied.split("\n")
        check(len(lines) == 3, f"clipboard: {copied!r}")
        user = lines[1].removeprefix("User name: ")
        password = lines[2].removeprefix("Password: ")
        check(USER_NAME.match(user), f"user name {user!r}")
        check(PASSWORD.match(password), f"password {password!r}")
        shown = screen_text(desk, window)
        check(reads_as(shown, user) and reads_as(shown, password),
              f"{user} / {password} not shown: {shown}")
        check(stored_login_is(desk, user, password), "the stored login differs from the shown one")
        check(password not in open(desk.preferences_path, encoding="utf-8").read(),
              "the password is stored in the clear")

        click_text(desk, window, "have saved it")
        check(reads_as(logged_in_line(desk, window), user), "home shows another user")
        desk.screenshot("2-home", window)
        close(desk, sorvani, window)

        # A restart opens on the home screen.
        sorvani, window = start(desk)
        shown = logged_in_line(desk, window)
        check(reads_as(shown, user), f"home shows another user: {shown}")
        check("welcome" not in shown.lower(), "new-account screen again")
        desk.screenshot("3-home-after-restart", window)

        # The account menu changes the login.
        x, y = open_account_menu(desk, window)
        desk.screenshot("4-account-menu", window)
        click_at(desk, window, x, y)
        wait_shown(desk, window, "Repeat new password")
        desk.screenshot("5-change-login", window)
        type_text(desk, password)
        press(desk, "Tab", "ctrl+a")
        type_text(desk, "rahim")
        press(desk, "Tab")
        type_text(desk, "new secret 1")
        press(desk, "Tab")
        type_text(desk, "new secret 1")
        click_text(desk, window, "Save")
        height = desk.geometry(window)[3]
        wait_until(lambda: "Login saved." in read_line(desk, window, height - 80, 80),
                   what='"Login saved." at the bottom')
        desk.screenshot("6-login-saved", window)
        logged_in_line(desk, window, "Logged in as rahim")
        check(stored_login_is(desk, "rahim", "new secret 1"), "the changed login was not stored")

        # Log out: the login screen with the user name filled in.
        choose_account_entry(desk, window, "Log out")
        shown = wait_shown(desk, window, "Log in User name")
        check("rahim" in shown, f"user name not filled in: {shown}")
        check(read_preferences(desk)["sv_logged_in"] is False, "still marked as logged in")
        desk.screenshot("7-login", window)

        # A wrong password is refused; the right one leads home.
        type_text(desk, "new secret 2")
        press(desk, "Return")
        wait_shown(desk, window, "Wrong user name or password.")
        desk.screenshot("8-wrong-password", window)
        press(desk, "ctrl+a")
        type_text(desk, "new secret 1")
        press(desk, "Return")
        logged_in_line(desk, window, "Logged in as rahim")

        # The mark is removed while another program is active: nothing changes until
        # Sorvani is activated again, which shows the login screen.
        other = desk.spawn(["xmessage", "-name", "other", "-title", "Other program",
                            "Another program"], quiet=True)
        other_window = desk.find_window("^Other program$", pid=other.pid)
        activate(desk, other_window)
        stored = read_preferences(desk)
        del stored["sv_logged_in"]
        with open(desk.preferences_path, "w", encoding="utf-8") as file:
            json.dump(stored, file)
        check("Logged in as rahim" in screen_text(desk, window), "left home while in the background")
        activate(desk, window)
        shown = wait_shown(desk, window, "Log in User name")
        check("rahim" in shown, f"user name not filled in: {shown}")
        desk.screenshot("9-login-after-activation", window)
        close(desk, sorvani, window)


main(test)
