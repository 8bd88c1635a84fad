"""Real speech in, real words out: festival's sentences go into the virtual microphone while the
real program records, its engine hears them, and the words arrive in a real X11 text field.
No whisper weights can be had here, so the program copy ships the PocketSphinx-backed
whisper-cli (sphinx-whisper-cli) in its whisper/ folder. The check is the word error rate over
all sentences, not exact strings: the adapter alone scores about 0.04 on this speech, and a
recording that is cut, too fast, too slow or noisy scores far worse."""
import json
import os
import shutil
import sys

from engine_session import plain, recording_folder, start_copy
from harness import (BUILD_DIR, FIXTURES_DIR, Desktop, TargetApp, activate, check, fixture,
                     main, press_shortcut, program_copy, screen_text, wait_shown, wait_until)
from program_session import prepare

sys.path.insert(0, FIXTURES_DIR)
import speech  # noqa: E402  (the fixture module beside the adapter)

SENTENCES = speech.SENTENCES[:4]
WER_BOUND = 0.3


def test():
    missing = speech.missing_tools()
    check(not missing, f"missing {missing}: scripts/deps.sh test installs them")
    with Desktop() as desk:
        microphone = prepare(desk)
        with open(desk.preferences_path, encoding="utf-8") as file:
            stored = json.load(file)
        stored.update(sv_language="en", sv_speak_lang="en-US")
        with open(desk.preferences_path, "w", encoding="utf-8") as file:
            json.dump(stored, file)
        folder = os.path.join(desk.root, "program")
        program = program_copy(folder, library=os.path.join(BUILD_DIR, "bin", "data", "app.so"))
        os.makedirs(os.path.join(folder, "whisper"))
        shutil.copy2(fixture("sphinx-whisper-cli"), os.path.join(folder, "whisper", "whisper-cli"))
        spoken = [speech.samples(sentence) for sentence in SENTENCES]

        sorvani, window = start_copy(desk, program)
        target = TargetApp(desk)
        width = desk.geometry(window)[2]
        desk.run(["xdotool", "windowmove", target.window, "0", "0"])
        desk.run(["xdotool", "windowmove", window, str(desk.width - width - 20), "40"])
        recording = os.path.join(recording_folder(desk), "sv_voice.wav")

        pairs = []
        for number, (sentence, samples) in enumerate(zip(SENTENCES, spoken), 1):
            before = target.text()
            activate(desk, target.window)
            press_shortcut(desk)
            wait_shown(desk, window, "Listening", timeout=30)
            microphone.feed(samples)
            microphone.silence(0.5)
            press_shortcut(desk)
            wait_until(lambda: not os.path.exists(recording), timeout=180, interval=0.1,
                       what="the conversion to end (the recording to be deleted)")
            wait_until(lambda: target.text() != before or "didn't catch" in plain(
                screen_text(desk, window)), timeout=60, interval=0.2,
                what="the words to arrive in the target (or the nothing-heard status)")
            heard = target.text()[len(before):]
            check(target.text().startswith(before), f"the target lost text: {target.text()!r}")
            pairs.append((sentence, heard))
            print(f"said  {sentence!r}\nheard {heard.strip()!r}  "
                  f"WER {speech.wer(sentence, heard):.3f}", flush=True)
            desk.screenshot(f"sentence-{number}", "root")
        error_rate = speech.overall_wer(pairs)
        print(f"overall WER {error_rate:.3f} over {len(pairs)} sentences")
        check(error_rate <= WER_BOUND,
              f"overall word error rate {error_rate:.3f} is over {WER_BOUND}: {pairs}")
        sorvani.terminate()


main(test)
