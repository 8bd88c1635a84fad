"""Every language combination a user can pick, dictated through the real program into the
whisper-cli that Sorvani builds (bin/whisper/ beside the program), with real speech from
espeak-ng in a virtual microphone. Each row puts a weightless model (which hears nothing) at the
path of the engine the combination must select, and a damaged one at the other engine's path,
so a wrong pick ends in an engine error instead of the row's status. The user's words are
set, so the engine also gets --prompt. Each row checks the child's command line as the program
started it, the status line on the screen, the untouched target and an empty recording
folder."""
import os

from engine_session import (ENGLISH_FOR_BANGLA, NOTHING_HEARD, REAL_WHISPER, ChildWatch,
                            dictate, leftovers, make_model, model_path, no_other_whisper,
                            wait_status)
from harness import Desktop, TargetApp, check, main
from program_session import come_back, prepare, start

MY_WORDS = ["Mirpur", "Dhanmondi", "রহিম"]

# sv_language, sv_speak_lang, the engine that must run, its recognition arguments, the voice,
# the status (English speech for Bangla output carries its note even when nothing was heard).
ROWS = [
    ("en", "bn-BD", "english", ["-l", "bn", "-tr"], "bn", NOTHING_HEARD),
    ("bn", "bn-BD", "bangla", ["-l", "bn"], "bn", NOTHING_HEARD),
    ("banglish", "bn-BD", "bangla", ["-l", "bn"], "bn", NOTHING_HEARD),
    ("en", "en-US", "english", ["-l", "en"], "en", NOTHING_HEARD),
    ("bn", "en-US", "english", ["-l", "en"], "en", ENGLISH_FOR_BANGLA),
]
SPOKEN = {"en": "Meet me at Mirpur ten at five", "bn": "আমি বাংলায় কথা বলি"}


def test():
    with Desktop() as desk:
        no_other_whisper(desk)
        microphone = prepare(desk)
        weightless = make_model(os.path.join(desk.root, "weightless.bin"), "weightless")
        damaged = make_model(os.path.join(desk.root, "damaged.bin"), "damaged")
        for engine in ("english", "bangla"):
            make_model(model_path(desk, engine), "damaged")
        sorvani, window = start(desk)
        target = TargetApp(desk)
        # Side by side, so that reading Sorvani's window is not disturbed by the target.
        width = desk.geometry(window)[2]
        desk.run(["xdotool", "windowmove", target.window, "0", "0"])
        desk.run(["xdotool", "windowmove", window, str(desk.width - width - 20), "40"])
        prompt = ", ".join(MY_WORDS)

        for output, spoken, engine, language, voice, status in ROWS:
            name = f"{output}/{spoken}"
            other = "bangla" if engine == "english" else "english"
            with open(weightless, "rb") as file, open(model_path(desk, engine), "wb") as out:
                out.write(file.read())
            with open(damaged, "rb") as file, open(model_path(desk, other), "wb") as out:
                out.write(file.read())
            come_back(desk, window, target.window,
                            {"sv_language": output, "sv_speak_lang": spoken,
                             "sv_my_words": "\n".join(MY_WORDS)})
            watch = ChildWatch(sorvani.pid)
            dictate(desk, microphone, target, microphone.speech(SPOKEN[voice], voice=voice))
            runs = watch.stop()
            wait_status(desk, window, status)
            desk.screenshot("status-" + name.replace("/", "-"), window)

            check(len(runs) == 1, f"{name}: whisper-cli ran {len(runs)} times: {runs}")
            exe, argv = runs[0]
            check(os.path.samefile(exe, REAL_WHISPER), f"{name}: the program ran {exe}")
            check(argv[1:5] == ["-m", model_path(desk, engine), "-f",
                                os.path.join(desk.env["XDG_RUNTIME_DIR"], "sorvani",
                                             "sv_voice.wav")],
                  f"{name}: model and recording: {argv}")
            recognition = argv[5:5 + len(language)]
            check(recognition == language and argv[5 + len(language)] == "-nt",
                  f"{name}: expected {language} after the recording: {argv}")
            check(argv[-2:] == ["--prompt", prompt], f"{name}: the user's words: {argv}")
            check(target.text() == "", f"{name}: the target holds {target.text()!r}")
            check(leftovers(desk) == [], f"{name}: left in the recording folder: "
                                         f"{leftovers(desk)}")
            print(f"{name}: ok, {argv[5:]}")
        sorvani.terminate()


main(test)
