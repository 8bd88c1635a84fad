"""What the real whisper-cli's outcomes become in the real program: a model file it cannot load
(empty, or random bytes) ends in the engine-error status carrying a short reason in
whisper-cli's own words; a model whose crafted weights make the engine say given words gets
those words, shaped (the noise annotations whisper writes are left out), pasted into a real
X11 text field; a transcript of nothing but such an annotation ends as if nothing was heard.
Speech from espeak-ng goes through a virtual microphone and the shortcut, as a user's does."""
import os

from engine_session import (ENGINE_ERROR, NOTHING_HEARD, REAL_WHISPER, ChildWatch, dictate,
                            engine_error_line, leftovers, make_model, model_path,
                            no_other_whisper, wait_status)
from harness import Desktop, TargetApp, check, main
from program_session import come_back, prepare, start

ENGLISH = {"sv_language": "en", "sv_speak_lang": "en-US"}
BANGLISH = {"sv_language": "banglish", "sv_speak_lang": "bn-BD"}
PASTED = "Pasted. Check it and press Send."

# name, settings, engine, model kind, the words a words model says, voice and speech, the
# text that must be pasted (None: nothing), the status.
ROWS = [
    ("empty-model", ENGLISH, "english", "empty", None, "en", "Hello there", None, ENGINE_ERROR),
    ("random-bytes-model", ENGLISH, "english", "damaged", None, "en", "Hello again", None,
     ENGINE_ERROR),
    ("english-words", ENGLISH, "english", "words", "Meet me [MUSIC] at  Mirpur", "en",
     "Meet me at Mirpur", "Meet me at Mirpur", PASTED),
    ("only-blank-audio", ENGLISH, "english", "words", "[BLANK_AUDIO]", "en", "Hmm", None,
     NOTHING_HEARD),
    ("bangla-to-banglish", BANGLISH, "bangla", "words", "তোমার বই", "bn", "তোমার বই",
     "tomar boi", PASTED),
]
# The longest status line that still reads as one message on the card.
LONGEST_ERROR = 250


def test():
    with Desktop() as desk:
        no_other_whisper(desk)
        microphone = prepare(desk)
        models = os.path.join(desk.root, "models")
        sorvani, window = start(desk)
        target = TargetApp(desk)
        width = desk.geometry(window)[2]
        desk.run(["xdotool", "windowmove", target.window, "0", "0"])
        desk.run(["xdotool", "windowmove", window, str(desk.width - width - 20), "40"])

        field = ""
        for name, settings, engine, kind, words, voice, spoken, pasted, status in ROWS:
            made = make_model(os.path.join(models, name + ".bin"), kind, words)
            os.replace(made, model_path(desk, engine))
            come_back(desk, window, target.window, settings)
            watch = ChildWatch(sorvani.pid)
            dictate(desk, microphone, target, microphone.speech(spoken, voice=voice))
            runs = watch.stop()
            shown = wait_status(desk, window, status)
            desk.screenshot(name, window)

            # A model that cannot be loaded ends the engine within a few milliseconds, which
            # the watch may miss; the other runs take a second or more.
            check(len(runs) == 1 or (status == ENGINE_ERROR and not runs),
                  f"{name}: whisper-cli ran {len(runs)} times: {runs}")
            check(all(os.path.samefile(exe, REAL_WHISPER) for exe, _ in runs),
                  f"{name}: the program ran {runs}")
            if pasted is not None:
                field += pasted + " "
                target.wait_text(field, timeout=30)
            check(target.text() == field, f"{name}: the target holds {target.text()!r}")
            if status == ENGINE_ERROR:
                line = engine_error_line(shown)
                check(line is not None, f"{name}: no whole engine-error line in: {shown}")
                check(len(line) < LONGEST_ERROR, f"{name}: a {len(line)}-character status")
                check("failed" in line and "whisper context" in line,
                      f"{name}: whisper-cli's reason is missing: {line}")
                print(f"{name}: {line!r}")
            check(leftovers(desk) == [], f"{name}: left in the recording folder: "
                                         f"{leftovers(desk)}")
            print(f"{name}: ok")
        sorvani.terminate()


main(test)
