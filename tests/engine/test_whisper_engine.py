#!/usr/bin/env python3
"""The whisper-cli that Sorvani ships, run directly with the arguments Sorvani passes.

Model files come from tests/fixtures/make_model.py at test time and the recording from
espeak-ng, resampled by sox to what Sorvani records (16 kHz mono 16-bit). Each row says what
the program must do: its exit code, whether BASE.txt is written and what it holds, and what
its standard error must mention. These are the behaviours Sorvani's transcriber relies on and
that the test double in tests/fixtures must imitate.

Environment: SORVANI_WHISPER_CLI (the built program), SORVANI_MAKE_MODEL (the generator).
"""

import os
import subprocess
import sys
import tempfile
import unittest

WHISPER_CLI = os.environ.get("SORVANI_WHISPER_CLI", "")
MAKE_MODEL = os.environ.get("SORVANI_MAKE_MODEL", "")
# Generous: the machines are shared and several times slower than a quiet one.
RUN_TIMEOUT = 120
SPOKEN = "আমি বাংলা বলি hello"

NO_FILE = object()  # the row expects no BASE.txt at all

# (name, model, language arguments, prompt arguments, exit code, BASE.txt, stderr mentions)
CASES = [
    ("weightless_english", "weightless", ["-l", "en"], [], 0, "", None),
    ("weightless_bangla", "weightless", ["-l", "bn"], [], 0, "", None),
    ("weightless_bangla_to_english", "weightless", ["-l", "bn", "-tr"], [], 0, "", None),
    ("weightless_with_prompt", "weightless", ["-l", "en"], ["--prompt", "some words"],
     0, "", None),
    ("weightless_bangla_prompt", "weightless", ["-l", "bn"], ["--prompt", "আমার শব্দ"], 0, "",
     None),
    ("english_only_ignores_language", "weightless_en", ["-l", "bn", "-tr"], [], 0, "",
     "not multilingual"),
    ("words_bangla", "words", ["-l", "bn"], [], 0, SPOKEN, None),
    ("words_english", "words", ["-l", "en"], [], 0, SPOKEN, None),
    ("words_bangla_to_english", "words", ["-l", "bn", "-tr"], [], 0, SPOKEN, None),
    ("words_with_prompt", "words", ["-l", "en"], ["--prompt", "some words"], 0, SPOKEN, None),
    ("unknown_language", "weightless", ["-l", "xx"], [], 0, NO_FILE, "error:"),
    ("damaged_model", "damaged", ["-l", "en"], [], 3, NO_FILE,
     "failed to initialize whisper context"),
    ("missing_model", "missing", ["-l", "en"], [], 3, NO_FILE,
     "failed to initialize whisper context"),
    ("missing_recording", "weightless", ["-l", "en"], [], 2, NO_FILE, "usage:"),
    ("unreadable_recording", "weightless", ["-l", "en"], [], 0, NO_FILE,
     "failed to read audio file"),
]

MODELS = {
    "weightless": ["--kind", "weightless"],
    "weightless_en": ["--kind", "weightless", "--english-only"],
    "words": ["--kind", "words", "--words", SPOKEN],
    "damaged": ["--kind", "damaged"],
}


class WhisperEngine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(WHISPER_CLI):
            raise AssertionError(
                "no whisper-cli at %r: build the whisper_cpp target first" % WHISPER_CLI)
        cls.folder = tempfile.TemporaryDirectory(prefix="sorvani-engine-")
        work = cls.folder.name
        cls.models = {"missing": os.path.join(work, "no-such-model.bin")}
        for name, arguments in MODELS.items():
            path = os.path.join(work, name + ".bin")
            subprocess.run([sys.executable, MAKE_MODEL, *arguments, path], check=True,
                           timeout=RUN_TIMEOUT)
            cls.models[name] = path
        spoken = os.path.join(work, "spoken.wav")
        subprocess.run(["espeak-ng", "-w", spoken, "hello, this is a short dictation"],
                       check=True, timeout=RUN_TIMEOUT)
        cls.recording = os.path.join(work, "recording.wav")
        subprocess.run(["sox", spoken, "-r", "16000", "-c", "1", "-b", "16", cls.recording],
                       check=True, timeout=RUN_TIMEOUT)
        cls.unreadable = os.path.join(work, "unreadable.wav")
        with open(cls.unreadable, "wb") as out:
            out.write(b"RIFF\x10\x00\x00\x00WAVEjunk" + bytes(range(256)) * 8)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def recording_for(self, name):
        if name == "missing_recording":
            return os.path.join(self.folder.name, "no-such-recording.wav")
        if name == "unreadable_recording":
            return self.unreadable
        return self.recording

    def test_arguments_sorvani_passes(self):
        for name, model, language, prompt, code, text, mention in CASES:
            with self.subTest(name):
                base = os.path.join(self.folder.name, name)
                arguments = [WHISPER_CLI, "-m", self.models[model], "-f",
                             self.recording_for(name), *language,
                             "-nt", "-np", "-otxt", "-of", base, *prompt]
                # Nothing on PATH and no library path: the program must find its own.
                run = subprocess.run(arguments, capture_output=True, timeout=RUN_TIMEOUT,
                                     env={"PATH": "", "LC_ALL": "C.UTF-8"}, cwd=self.folder.name)
                stderr = run.stderr.decode("utf-8", "replace")
                self.assertEqual(run.returncode, code, stderr[-2000:])
                written = base + ".txt"
                if text is NO_FILE:
                    self.assertFalse(os.path.exists(written), "%s was written" % written)
                else:
                    with open(written, "rb") as file:
                        lines = file.read().decode("utf-8").splitlines()
                    self.assertEqual([line.strip() for line in lines], [text] if text else [])
                    # The transcript goes to standard output; even with -np a few log lines
                    # still go to standard error.
                    stdout = run.stdout.decode("utf-8")
                    self.assertNotIn("output_txt", stdout)
                    self.assertIn("output_txt: saving output to", stderr)
                    if text:
                        self.assertIn(text, stdout)
                if mention:
                    self.assertIn(mention, stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
