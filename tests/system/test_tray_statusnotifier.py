"""The tray icon on a desktop with a StatusNotifier host: on a private session bus with a
watcher, the program registers its item; the item's tooltip and picture follow a real
dictation (Ctrl+Alt+K, speech into the PulseAudio microphone, the conversion, the paste)
through ready, listening and converting; a second dictation is started and stopped from the
item's menu (com.canonical.dbusmenu, called as a panel calls it) and pastes into the window
the user was typing in; "Show Sorvani" brings the minimised window back and active; "Quit"
ends the program with exit code 0 and the cleanup of "Close app"."""
import json
import re

from harness import Desktop, TargetApp, activate, active_window, check, main, press_shortcut, \
    wait_until
from program_session import prepare
from tray_session import (CONVERTING, LISTENING, READY, Panel, ended_like_close_app,
                          session_bus, start_converting_copy, window_viewable, write_control)


class Item:
    """The program's item, through the panel fixture."""

    def __init__(self, panel, service):
        self.panel, self.service = panel, service

    def tooltip(self):
        return self.panel.command(f"tooltip {self.service}", r"tooltip (.*)").group(1)

    def picture(self):
        return self.panel.command(f"picture {self.service}", r"picture (\w+)").group(1)

    def menu(self):
        """{label: (enabled, toggle-state)} in menu order."""
        found = self.panel.command(f"menu {self.service}", r"menu (.*)").group(1)
        return {label: (enabled, toggle) for label, enabled, toggle in json.loads(found)}

    def click(self, label):
        self.panel.command(f"click {self.service} {label}", rf"clicked {label}")

    def wait_tooltip(self, text, timeout=60):
        """Waits until the tooltip reads the text; returns the picture shown then."""
        last = [None]

        def shows():
            last[0] = self.tooltip()
            return last[0] == text
        try:
            wait_until(shows, timeout=timeout, interval=0.05, what=f"the tooltip {text!r}")
        except AssertionError as failure:
            raise type(failure)(f"{failure}; it reads {last[0]!r}") from None
        return self.picture()


def test():
    with Desktop() as desk:
        microphone = prepare(desk)
        session_bus(desk)
        panel = Panel(desk, "statusnotifier_panel.py")
        sorvani, window = start_converting_copy(desk)

        service = panel.expect(r"registered (\S+) (\S+)", timeout=60).group(1)
        owner = panel.command(f"pid {service}", r"pid (\d+)").group(1)
        check(owner == str(sorvani.pid), f"the item {service} belongs to process {owner}")
        item = Item(panel, service)
        pictures = {"ready": item.wait_tooltip(READY)}
        check(pictures["ready"] != "none", "the item shows no picture")
        entries = item.menu()
        check(list(entries) == ["Start dictation", "Floating mic", "Show Sorvani", "Quit"],
              f"the menu holds {list(entries)}")
        check(all(enabled for enabled, _ in entries.values()), f"disabled entries: {entries}")
        check(entries["Floating mic"][1] == 0, f"the floating mic shows as open: {entries}")

        # A dictation from the shortcut.
        target = TargetApp(desk)
        write_control(desk, transcript="Meet me at five.", delay_ms=3000)
        activate(desk, target.window)
        press_shortcut(desk)
        pictures["listening"] = item.wait_tooltip(LISTENING)
        check("Stop dictation" in item.menu(), f"no Stop dictation: {list(item.menu())}")
        microphone.silence(0.3)
        microphone.feed(microphone.speech("Meet me at five"))
        microphone.silence(0.3)
        press_shortcut(desk)
        pictures["converting"] = item.wait_tooltip(CONVERTING)
        check(item.menu()["Start dictation"][0] is False,
              "the menu offers a dictation while converting")
        item.wait_tooltip(READY)
        target.wait_text("Meet me at five. ", timeout=30)
        check(len(set(pictures.values())) == 3, f"the states share a picture: {pictures}")

        # A dictation from the menu, which pastes where the user was typing.
        write_control(desk, transcript="Thank you.", delay_ms=1500)
        item.click("Start dictation")
        item.wait_tooltip(LISTENING)
        microphone.silence(0.3)
        microphone.feed(microphone.speech("Thank you"))
        microphone.silence(0.3)
        item.click("Stop dictation")
        item.wait_tooltip(CONVERTING)
        item.wait_tooltip(READY)
        target.wait_text("Meet me at five. Thank you. ", timeout=30)

        # Show Sorvani brings the minimised window back.
        desk.run(["xdotool", "windowminimize", window])
        wait_until(lambda: not window_viewable(desk, window), timeout=30,
                   what="the window to be minimised")
        item.click("Show Sorvani")
        wait_until(lambda: window_viewable(desk, window) and active_window(desk) == window,
                   timeout=30, what="the window to come back active")
        desk.screenshot("shown-from-tray", window)

        item.click("Quit")
        ended_like_close_app(desk, sorvani)
        panel.expect(rf"unregistered {re.escape(service)}", timeout=30)


main(test)
