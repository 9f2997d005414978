#!/usr/bin/env python3
"""Resident memory of a windowed game session, whole and without the GL driver's mappings.

Plays the first levels by keyboard (their words typed and submitted, dialogs closed with Esc
or confirmed with Enter, a swipe across the tray now and then) in a window on the display in
$DISPLAY (an Xvfb server with Mesa's software rasteriser), and reads /proc/PID/smaps at three
marks of the input script: game time 20 s (frame 600 at 30 frames a second), 60 s and 100 s
(frame 3,000). Mappings of the GL driver's files (Mesa, LLVM, GLX/EGL, the GL dispatch of
glvnd and Mesa: libOpenGL, libGLdispatch, libglapi) are reported apart; what remains is the
game's own part (its heap, code and data, SDL and the other libraries). The driver's mappings
are its own files, the libraries they need that the game itself does not link (LLVM's z3,
ICU, libxml2, ...), and the System V shared memory through which it presents frames to the X
server. Anonymous memory the driver allocates (llvmpipe's tiles) cannot be told apart and
counts as the game's.

With --breakdown each reading also lists where the game's part is: its heap, anonymous
memory, thread stacks and every file mapped, largest first.

    DISPLAY=:N bench/memory/windowed-rss.py BUILD_DIR [--levels-source Resources/tables/level.tsv]
        [--breakdown] [--sound] [--shots DIR]

--sound plays with the sound on (set SDL_AUDIODRIVER=dummy without a sound server) instead of
--mute. Each reading names the level being played (from the game's log), so a run whose play
got stuck shows; --shots keeps the screenshots taken at the marks in DIR.
"""
import argparse
import os
import re
import shutil
import subprocess
import tempfile
import time

DRIVER = re.compile(r"(_dri\.so|gallium|libLLVM|libGLX|libEGL|libGL\.so|libOpenGL\.so|"
                    r"libGLdispatch|libglapi|libgbm|libxshmfence)", re.I)
FPS = 30
# Real seconds a session may take (it plays about 110 s of game time).
TIME_LIMIT = 600
MARKS = {"frame600": 600, "frame1800": 1800, "frame3000": 3000}


def level_words(source, count):
    levels = []
    with open(source, encoding="utf-8") as table:
        for line in table.read().splitlines()[4:]:
            cells = line.split("\t")
            if not cells or not cells[0].isdigit():
                continue
            levels.append(cells[3].split(","))
            if len(levels) == count:
                break
    return levels


# After a level's words: a swipe across the tray, then Enter on the level's end screen. The
# next level may open with dialogs (daily bonus, guide page, rating prompt, a new feature, an
# interstitial ad), which would take the Enter of the next word and leave play stuck on that
# level. Twice, Esc closes a dialog (or, with none up, opens the pause menu) and Enter presses
# what is then up: the pause menu's continue, a dialog without a close button's default (the
# daily bonus's claim), or, on the bare puzzle, submits nothing.
BETWEEN_LEVELS = [("down 200 250", 0), ("move 340 300", 0), ("up 340 300", 0), ("wait", 2.5),
                  ("key ENTER", 0), ("wait", 2.5)] + [("key ESCAPE", 0), ("wait", 0.8),
                                                      ("key ENTER", 0), ("wait", 0.8)] * 2


def play_script(levels, marks_dir):
    steps = ["wait 2"]
    elapsed = 2.0
    marks = sorted(MARKS.items(), key=lambda item: item[1])
    while marks:
        for words in levels:
            for word in words:
                steps += [f"text {word}", "key ENTER", "wait 0.8"]
                elapsed += 0.8
            for step, seconds in BETWEEN_LEVELS:
                steps.append(f"wait {seconds}" if step == "wait" else step)
                elapsed += seconds
            while marks and elapsed >= marks[0][1] / FPS:
                name, _ = marks.pop(0)
                steps.append(f"screenshot {os.path.join(marks_dir, name)}.png")
            if not marks:
                break
    # Time for the last reading before the session ends.
    steps += ["wait 5", "quit"]
    return "\n".join(steps) + "\n"


def playing(data_dir):
    """The level the game's log last names as started."""
    try:
        with open(os.path.join(data_dir, "wordloom.log"), encoding="utf-8") as log:
            started = re.findall(r"logLevelStart levelName:(\S+)", log.read())
    except OSError:
        return "unknown"
    return started[-1] if started else "none"


def linked(path):
    """The real paths of the libraries `path` needs, as ldd lists them."""
    listing = subprocess.run(["ldd", path], capture_output=True, text=True).stdout
    return {os.path.realpath(match) for match in re.findall(r"=> (/\S+)", listing)}


def mappings(pid):
    """(path, rss kB) for every mapping of the process."""
    found = []
    path = ""
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                path = fields[5] if len(fields) > 5 else ""
            elif fields[0] == "Rss:":
                found.append((path, int(fields[1])))
    return found


def driver_paths(maps, game_libraries):
    """The mappings that belong to the GL driver alone."""
    driver_files = {os.path.realpath(path) for path, _ in maps
                    if path.startswith("/") and DRIVER.search(path)}
    driver_only = set(driver_files)
    for path in driver_files:
        driver_only |= linked(path) - game_libraries
    return driver_only


def is_driver(path, driver_only):
    return path.startswith("/SYSV") or (path.startswith("/") and
                                        os.path.realpath(path) in driver_only)


def rss_of(pid, game_libraries):
    maps = mappings(pid)
    driver_only = driver_paths(maps, game_libraries)
    whole = sum(kb for _, kb in maps)
    driver = sum(kb for path, kb in maps if is_driver(path, driver_only))
    heap = sum(kb for path, kb in maps if path == "[heap]")
    anonymous = sum(kb for path, kb in maps if path == "")
    parts = {}
    for path, kb in maps:
        if not is_driver(path, driver_only):
            name = os.path.basename(path) if path.startswith("/") else path or "anonymous"
            parts[name] = parts.get(name, 0) + kb
    return whole, driver, heap, anonymous, parts


def print_breakdown(parts):
    listed = sorted(parts.items(), key=lambda item: -item[1])
    for name, kb in listed:
        if kb >= 256:
            print(f"    {kb / 1024:6.1f} MB  {name}")
    small = [kb for _, kb in listed if kb < 256]
    print(f"    {sum(small) / 1024:6.1f} MB  {len(small)} smaller mappings")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--levels-source", default="Resources/tables/level.tsv")
    parser.add_argument("--breakdown", action="store_true")
    parser.add_argument("--sound", action="store_true")
    parser.add_argument("--shots", help="a directory to keep the screenshots of the marks in")
    args = parser.parse_args()
    binary = os.path.join(args.build_dir, "bin", "wordloom")
    # The window and sound plug-ins are the game's too (SDL and what it links), though the
    # binary itself links neither.
    game_libraries = linked(binary) | {os.path.realpath(binary)}
    for plugin in ("libwordloom_window.so", "libwordloom_audio.so"):
        path = os.path.join(args.build_dir, "lib", plugin)
        if os.path.exists(path):
            game_libraries |= linked(path) | {os.path.realpath(path)}
    with tempfile.TemporaryDirectory(prefix="wordloom-rss-") as work:
        script = os.path.join(work, "play.txt")
        with open(script, "w") as out:
            out.write(play_script(level_words(args.levels_source, 30), work))
        data_dir = os.path.join(work, "data")
        game = subprocess.Popen(
            [binary] + ([] if args.sound else ["--mute"]) + ["--window", "540x960",
             "--data-dir", data_dir, "--script", script],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        pending = dict(MARKS)
        deadline = time.monotonic() + TIME_LIMIT
        while pending and game.poll() is None and time.monotonic() < deadline:
            for name in list(pending):
                if os.path.exists(os.path.join(work, name + ".png")):
                    whole, driver, heap, anonymous, parts = rss_of(game.pid, game_libraries)
                    print(f"{name} ({playing(data_dir)}): whole {whole / 1024:.1f} MB, "
                          f"GL driver mappings {driver / 1024:.1f} MB, "
                          f"the rest {(whole - driver) / 1024:.1f} MB (of which heap "
                          f"{heap / 1024:.1f} MB, anonymous {anonymous / 1024:.1f} MB)",
                          flush=True)
                    if args.breakdown:
                        print_breakdown(parts)
                    if args.shots:
                        shutil.copy(os.path.join(work, name + ".png"), args.shots)
                    del pending[name]
            time.sleep(0.05)
        try:
            game.wait(timeout=max(deadline - time.monotonic(), 10))
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
            print(f"the session did not end within {TIME_LIMIT} s and was stopped (a window "
                  "that loses the focus, e.g. to another window on the display, pauses the game)")
        if pending:
            print("the session ended before", ", ".join(pending))


if __name__ == "__main__":
    main()
