"""Quitting during an engine download: "Close app" while a slow server still sends the model,
or while a stalled one sends nothing, ends the program with 0. The transfer ends with it (the
server sees its connection closed), no model or partial file is left, and the settings file
still holds the login."""
import json
import os
import subprocess

from harness import Desktop, ModelServer, check, main, wait_until
from home_screen import TEXT_WAIT, progress_share
from program_session import USER, close_app, prepare_without_engine, start_download

BODY = "/bytes/ggml-small.bin?size=40000000&magic=1"
CASES = [
    # (name, address): the server still sends (64 KiB each 0.2 s, minutes in all), or it has
    # stopped sending in the middle of the body.
    ("slow server", BODY + "&chunk=65536&pause=0.2"),
    ("stalled server", BODY + "&stall=1500000"),
]


def server_connections(server):
    """Established TCP connections to the model server's port, from either end."""
    port = server.base.rsplit(":", 1)[1]
    listed = subprocess.run(["ss", "-Htn", "state", "established", f"( sport = :{port} )"],
                            capture_output=True, text=True, check=True).stdout
    return len([line for line in listed.splitlines() if line.strip()])


def test():
    with Desktop() as desk:
        models = prepare_without_engine(desk)
        server = ModelServer(desk)
        for name, address in CASES:
            sorvani, window = start_download(desk, server, address)
            wait_until(lambda: progress_share(desk, window) is not None, timeout=TEXT_WAIT,
                       what=f"{name}: the progress bar")
            partial = os.path.join(models, "ggml-small.bin.part")
            wait_until(lambda: os.path.exists(partial) and os.path.getsize(partial) > 0,
                       what=f"{name}: the partial file to grow")
            check(server_connections(server) == 1, f"{name}: no download connection")

            code = close_app(desk, sorvani, window, screenshot="close-during-download")
            check(code == 0, f"{name}: exit code {code}")
            wait_until(lambda: server_connections(server) == 0,
                       what=f"{name}: the server's connection to close")
            check(os.listdir(models) == [], f"{name}: left in the model folder: "
                  f"{os.listdir(models)}")
            with open(desk.preferences_path, encoding="utf-8") as file:
                stored = json.load(file)
            check(stored.get("sv_user") == USER and stored.get("sv_logged_in") is True,
                  f"{name}: the settings lost the login: {stored}")


if __name__ == "__main__":
    main(test)
