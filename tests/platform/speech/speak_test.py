#!/usr/bin/env python3
"""zarnel --speak in a real window (run under tests/platform/sdl/with_xvfb.sh) against
the test's own speech service (ssip_server.py): a game played by keys alone,
heard through the transcript: the starting hole, a move with its directions
in words, the rating and the question, the end; each utterance cuts the one
before short. Without a speech service the game says so once and plays on.
Usage: speak_test.py ZARNEL"""
import json
import os
import subprocess
import sys
import tempfile
import time

zarnel = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
failures = []


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + ("" if ok else f": {detail}"))
    if not ok:
        failures.append(what)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30).stdout


def start(env, log, speak=True):
    game = subprocess.Popen([zarnel, *(["--speak"] if speak else []), "--scale", "1"], env=env, stderr=log)
    window = xdotool("search", "--sync", "--name", "Zarnel Game").split()[0]
    return game, window


def spoken(transcript):
    with open(transcript, encoding="utf-8") as t:
        return [json.loads(l) for l in t if l.strip()]


def said(transcript):
    return [e["say"] for e in spoken(transcript) if "say" in e]


def until_heard(transcript, text, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        if any(text in s for s in said(transcript)):
            return True
        time.sleep(0.05)
    return False


def exit_status(game):
    """The game's exit status within 15 s, or "still running" (and it is ended)."""
    try:
        return game.wait(timeout=15)
    except subprocess.TimeoutExpired:
        game.kill()
        return "still running"


def key(window, name):
    xdotool("windowfocus", "--sync", window)
    xdotool("key", name)


with tempfile.TemporaryDirectory() as tmp:
    socket_path, transcript = os.path.join(tmp, "ssip"), os.path.join(tmp, "transcript")
    server = subprocess.Popen([sys.executable, os.path.join(here, "ssip_server.py"), socket_path, transcript],
                              stdout=subprocess.PIPE, text=True)
    server.stdout.readline()
    env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + socket_path)
    errors = open(os.path.join(tmp, "stderr"), "w+")
    try:
        game, window = start(env, errors)
        steps = [
            (None, "Input X Coordinate of empty hole to start at:"),
            ("4", "Input Y Coordinate of empty hole to start at:"),
            ("0", "Keys: H Hint, S Solve, U Undo, Q Quit."),
            ("2", "Input Y Coordinate:"),
            ("2", "7 up-left, 9 up-right, 4 left, 6 right, 1 down-left, 3 down-right"),
            ("9", "13 pegs and 2 empty holes"),
            ("q", "Play again? Keys: Y Yes, N No."),
            ("n", "The game has ended."),
        ]
        for k, heard in steps:
            if k:
                key(window, k)
            check(f"after {k or 'the start'!r} the window says {heard!r}", until_heard(transcript, heard),
                  said(transcript)[-3:])
        check("the game ends normally", game.wait(timeout=15) == 0)
        board = "Board: 15 pegs and no empty hole, in 5 rows of 1 to 5 holes. Row 0: 4\u00a00 peg."
        check("the starting hole's screen is read whole, the board's shape first",
              any(s.startswith(board) for s in said(transcript)), said(transcript)[:3])
        check("the picked peg is heard red", any("2\u00a02 red peg" in s for s in said(transcript)))
        check("nothing is said twice in a row (a blink is no news)",
              all(a != b for a, b in zip(said(transcript), said(transcript)[1:])))
        entries = spoken(transcript)
        check("each utterance cuts the one before short",
              all(entries[i - 1].get("cancel") for i, e in enumerate(entries) if "say" in e and i > 0), entries[:4])
        errors.seek(0)
        check("with a speech service the game says nothing of it on standard error",
              "zarnel" not in errors.read())
    finally:
        server.terminate()

    # The desktop's screen reader switched on (GNOME's setting, here in a
    # key file of the test's own with the schema compiled beside it): the
    # window speaks without --speak.
    server = subprocess.Popen([sys.executable, os.path.join(here, "ssip_server.py"), socket_path, transcript],
                              stdout=subprocess.PIPE, text=True)
    server.stdout.readline()
    schemas, config = os.path.join(tmp, "schemas"), os.path.join(tmp, "config")
    os.makedirs(schemas)
    os.makedirs(os.path.join(config, "glib-2.0", "settings"))
    with open(os.path.join(schemas, "org.gnome.desktop.a11y.applications.gschema.xml"), "w") as f:
        f.write('<schemalist><schema id="org.gnome.desktop.a11y.applications" '
                'path="/org/gnome/desktop/a11y/applications/"><key name="screen-reader-enabled" type="b">'
                '<default>false</default></key></schema></schemalist>')
    subprocess.run(["glib-compile-schemas", schemas], check=True)
    with open(os.path.join(config, "glib-2.0", "settings", "keyfile"), "w") as f:
        f.write("[org/gnome/desktop/a11y/applications]\nscreen-reader-enabled=true\n")
    env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + socket_path, GSETTINGS_BACKEND="keyfile",
               GSETTINGS_SCHEMA_DIR=schemas, XDG_CONFIG_HOME=config,
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(tmp, "no-bus"))
    errors = open(os.path.join(tmp, "stderr3"), "w+")
    try:
        game, window = start(env, errors, speak=False)
        check("with the desktop's screen reader on the window speaks unasked",
              until_heard(transcript, "Input X Coordinate of empty hole to start at:"), said(transcript)[-2:])
        game.terminate()
        game.wait(timeout=15)
        errors.seek(0)
        check("and says nothing of it on standard error", "zarnel" not in errors.read())
    finally:
        server.terminate()

    # The speech service goes away mid-game: said once, and the game plays on.
    server = subprocess.Popen([sys.executable, os.path.join(here, "ssip_server.py"), socket_path, transcript],
                              stdout=subprocess.PIPE, text=True)
    server.stdout.readline()
    env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + socket_path)
    errors = open(os.path.join(tmp, "stderr4"), "w+")
    game, window = start(env, errors)
    until_heard(transcript, "Input X Coordinate of empty hole to start at:")
    server.kill()
    server.wait()
    for k in ["4", "0", "2", "2", "9", "q", "n"]:
        key(window, k)
        time.sleep(1.0)
    rc = exit_status(game)
    errors.seek(0)
    lines = [l for l in errors.read().splitlines() if l.startswith("zarnel")]
    check("a speech service that goes away is told once and the game plays to its end",
          rc == 0 and lines == ["zarnel: the speech service stopped answering; the game goes on without speech"],
          [rc, *lines])

    # No speech service: one line on standard error, and the game plays.
    env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + os.path.join(tmp, "none"))
    # (Under the sanitizers: whole stacks, so that the leak suppressions
    # name libspeechd's own, which has it keep a few bytes on this path.)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "fast_unwind_on_malloc=0"]))
    errors = open(os.path.join(tmp, "stderr2"), "w+")
    game, window = start(env, errors)
    time.sleep(5)  # the title
    for k in ["4", "0", "q", "n"]:  # (slow builds think longer: a key typed meanwhile is dropped)
        key(window, k)
        time.sleep(1.5)
    rc = exit_status(game)
    errors.seek(0)
    lines = errors.read().splitlines()
    check("without a speech service the game still plays to its end", rc == 0, [rc, *lines[-12:]])
    ours = [l for l in lines if l.startswith("zarnel")]
    check("and says once why it is silent", len(ours) == 1 and ours[0].startswith("zarnel: no speech: "), lines)

sys.exit(1 if failures else 0)
