#!/usr/bin/env python3
"""Fault runs of the save: what a player's progress survives.

Runs the real `cinema` (headless, through `cinema script`) under the faults a player's machine
brings, and counts what was lost:

  kill      the game killed with SIGKILL at a random moment, round after round, on one save;
            a round loses something when a balance already on disk before it is gone after it,
            or when the save is not good (or was moved aside) at the next start.
  damage    a good save (with backups) truncated, flipped or replaced at random; the next start
            must move the damaged file aside, unchanged, and continue from a backup, or open a
            file whose damage did not matter.
  disk      starts with the disk full (a file-size limit with SIGXFSZ ignored, as
            `trap '' XFSZ; ulimit -f N` does) at many sizes; with space again, the save must be
            there with at least the balance it had.
  restore   a damaged save (with its -wal) that the next start restores from a backup, killed just
            before each of the restore's system calls on the save's files in turn (strace's fault
            injection), then once more at a random step of the start that finishes it; the start
            after must go on from the newest good backup, never from a new game, with every file
            of the damaged save kept. Then launches killed a moment after they began, one after
            the other: the backup the save came from must still be there.
  twice     two games on one save folder at the same time: the first one runs (it waits for its
            script's next line) while the second starts and must be refused.

Usage: scripts/save_faults.py [--cinema PATH] [--checker PATH] [--rounds N] [--seed S] [--only PART]
The restore part needs strace (apt-get install strace).
The checker (`cinema save check`) reads the saves; by default it is the same executable, and it
may be newer than the game under test (the file format does not change).
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CINEMA = os.path.join(HERE, "..", "build", "default", "app", "cinema")


def run(args, stdin_text=None, before="", timeout=120):
    """Runs cinema with the shell prefix `before`; returns (exit code, output)."""
    command = before + " ".join("'" + a.replace("'", "'\\''") + "'" for a in args)
    result = subprocess.run(["bash", "-c", command], input=stdin_text, capture_output=True, text=True,
                            timeout=timeout)
    return result.returncode, result.stdout + result.stderr


class Checker:
    def __init__(self, cinema):
        self.cinema = cinema

    def check(self, save_dir):
        """(state, balance or None, backup count) as `cinema save check` reports them."""
        _, out = run([self.cinema, "save", "check", "--save", save_dir])
        state = re.search(r"^state: (\w+)", out, re.M)
        balance = re.search(r"^balance: (\S+)", out, re.M)
        backups = re.search(r"^backups: (\d+)", out, re.M)
        return (state.group(1) if state else "?", float(balance.group(1)) if balance else None,
                int(backups.group(1)) if backups else 0)


def killed_after(cinema, save, script, seconds):
    """Runs the script on the save and kills the game with SIGKILL after that many seconds."""
    game = subprocess.Popen([cinema, "--save", save, "script", script], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    game.send_signal(signal.SIGKILL)
    game.wait()


def moved_aside(save_dir):
    return sorted(f for f in os.listdir(save_dir) if ".corrupt-" in f and not f.endswith(("-wal", "-shm")))


def script_file(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "w") as out:
        out.write(lines)
    return path


# --- kill -9 ---------------------------------------------------------------------------------------

def kill_rounds(cinema, checker, work, rounds, rng):
    save = os.path.join(work, "kill")
    # Earns a coin every few frames for far longer than any round lasts.
    play = script_file(work, "play.txt", "launch\n" + "currency add 1\nframes 3\n" * 200000)
    on_disk = 0.0
    lost = bad = aside = 0
    gained = []
    for _ in range(rounds):
        killed_after(cinema, save, play, rng.uniform(0.0, 0.8))
        state, balance, _ = checker.check(save)
        balance = balance or 0.0
        if state not in ("good", "missing"):
            bad += 1
        if moved_aside(save):
            aside += 1
        if balance < on_disk:
            lost += 1
        gained.append(balance - on_disk)
        on_disk = max(on_disk, balance)
    return {"rounds": rounds, "rounds that lost a committed balance": lost, "saves not good": bad,
            "rounds with a save moved aside": aside, "final balance": on_disk,
            "mean coins kept per round": round(sum(gained) / max(1, len(gained)), 1)}


# --- damaged files ---------------------------------------------------------------------------------

def damage(path, rng):
    data = bytearray(open(path, "rb").read())
    kind = rng.choice(["truncate", "flip", "flip-header", "random", "one-byte", "zero-page"])
    if kind == "truncate":
        data = data[:rng.randrange(1, len(data))]
    elif kind == "flip":
        for _ in range(rng.randint(1, 20)):
            data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
    elif kind == "flip-header":
        data[rng.randrange(100)] ^= 1 << rng.randrange(8)
    elif kind == "random":
        data = bytearray(rng.getrandbits(8) for _ in range(rng.randint(1, 3 * len(data))))
    elif kind == "one-byte":
        data = bytearray(b"x")
    else:
        start = rng.randrange(0, len(data), 4096)
        data[start:start + 4096] = bytes(min(4096, len(data) - start))
    with open(path, "wb") as out:
        out.write(data)
    return kind, bytes(data)


def damage_rounds(cinema, checker, work, rounds, rng):
    base = os.path.join(work, "base")
    # Launch 1 keeps no backup (an empty save); the relaunches keep one each.
    grow = script_file(work, "grow.txt", "launch\ncurrency add 500\nrelaunch\ncurrency add 250\nrelaunch\n")
    code, out = run([cinema, "--save", base, "script", grow])
    if code != 0:
        sys.exit("cannot make the base save: " + out)
    _, base_balance, base_backups = checker.check(base)
    start = script_file(work, "start.txt", "launch\nframes 10\n")
    outcomes = {}
    kept_unchanged = restored = fresh = changed_silently = failed = 0
    for index in range(rounds):
        save = os.path.join(work, "damaged-%d" % index)
        shutil.copytree(base, save)
        kind, broken = damage(os.path.join(save, "player.db"), rng)
        code, out = run([cinema, "--save", save, "script", start])
        state, balance, _ = checker.check(save)
        aside = moved_aside(save)
        if code != 0 or state != "good":
            outcome = "refused (exit %d, %s)" % (code, state)
            failed += 1
        elif aside:
            if open(os.path.join(save, aside[0]), "rb").read() == broken:
                kept_unchanged += 1
            if balance and balance > 0:
                outcome = "moved aside, continued from a backup"
                restored += 1
            else:
                outcome = "moved aside, fresh save"
                fresh += 1
        else:
            if balance == base_balance:
                outcome = "opened, damage did not matter"
            else:
                outcome = "opened with a changed balance"
                changed_silently += 1
        outcomes.setdefault(kind, {}).setdefault(outcome, 0)
        outcomes[kind][outcome] += 1
        shutil.rmtree(save)
    return {"rounds": rounds, "base balance": base_balance, "base backups": base_backups,
            "moved aside with bytes unchanged": kept_unchanged, "continued from a backup": restored,
            "fresh saves": fresh, "opened with a changed balance": changed_silently, "refused": failed,
            "by damage": outcomes}


# --- full disk at start ----------------------------------------------------------------------------

def disk_rounds(cinema, checker, work, rng, rounds):
    limits_kib = [0, 1, 2, 4, 8, 12, 16, 24, 32, 40, 48, 64, 96, 128, 256, 1024]
    base = os.path.join(work, "disk-base")
    grow = script_file(work, "disk-grow.txt", "launch\ncurrency add 500\nrelaunch\nframes 10\n")
    run([cinema, "--save", base, "script", grow])
    _, base_balance, _ = checker.check(base)
    play = script_file(work, "disk-play.txt", "launch\ncurrency add 1000\nframes 60\n")
    codes = {}
    lost = aside = not_good = 0
    for index in range(rounds):
        limit = limits_kib[index % len(limits_kib)] if index < len(limits_kib) else rng.choice(limits_kib)
        save = os.path.join(work, "disk-%d" % index)
        shutil.copytree(base, save)
        code, _ = run([cinema, "--save", save, "script", play], before="trap '' XFSZ; ulimit -f %d; " % limit)
        codes[code] = codes.get(code, 0) + 1
        # With space again: the next start.
        again, _ = run([cinema, "--save", save, "script", script_file(work, "again.txt", "launch\n")])
        state, balance, _ = checker.check(save)
        if moved_aside(save):
            aside += 1
        if state != "good" or again != 0:
            not_good += 1
        if (balance or 0.0) < base_balance:
            lost += 1
        shutil.rmtree(save)
    return {"starts": rounds, "balance before": base_balance, "exit codes under the limit": codes,
            "saves moved aside": aside, "saves not good with space again": not_good,
            "starts that lost the balance": lost}


# --- kills at every step of a restore --------------------------------------------------------------

# The files a restore reads, writes, moves or removes; strace counts and kills only calls on them.
RESTORE_FILES = ["player.db", "player.db-wal", "player.db-shm", "player.db-journal", "player.db.restoring",
                 "player.db.restoring.part", "player.db.restore-plan", "backups/player.restored",
                 "backups/player.restored.part"]
RESTORE_CALLS = "openat,unlink,unlinkat,rename,renameat,renameat2,sendfile,copy_file_range,write,pwrite64," \
                "fsync,fdatasync,ftruncate,close"


def traced(save, kill=None, log="/dev/null"):
    """The shell prefix running cinema under strace, killing it before the call `kill` = (name, n)."""
    args = ["strace", "-qq", "-o", log, "-e", "trace=" + RESTORE_CALLS]
    for name in RESTORE_FILES:
        args += ["-P", os.path.join(save, name)]
    if kill:
        args += ["-e", "inject=%s:signal=KILL:when=%d" % kill]
    return " ".join("'" + a + "'" for a in args) + " "


def calls_of(trace):
    """(name, n) of every call in an strace log, in order: the n-th call of that name."""
    seen = {}
    steps = []
    for line in open(trace):
        found = re.match(r"(\w+)\(", line)
        if not found:
            continue
        name = found.group(1)
        seen[name] = seen.get(name, 0) + 1
        steps.append((name, seen[name]))
    return steps


def files_holding(folder, data):
    """Whether some file in the folder (not its subfolders) holds exactly these bytes."""
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isfile(path) and open(path, "rb").read() == data:
            return True
    return False


def restore_rounds(cinema, checker, work, rng):
    if not shutil.which("strace"):
        return {"skipped": "strace is not installed (apt-get install strace)"}
    base = os.path.join(work, "restore-base")
    grow = script_file(work, "restore-grow.txt",
                       "launch\ncurrency add 500\nrelaunch\ncurrency add 250\nrelaunch\ncurrency add 125\n")
    code, out = run([cinema, "--save", base, "script", grow])
    if code != 0:
        sys.exit("cannot make the restore's base save: " + out)
    # A game killed while it plays leaves its -wal and -shm, which the restore must move along.
    play = script_file(work, "restore-play.txt", "launch\n" + "currency add 1\nframes 3\n" * 200000)
    killed_after(cinema, base, play, 1.5)
    save_file = os.path.join(base, "player.db")
    data = bytearray(open(save_file, "rb").read())
    data[0:100] = bytes(rng.getrandbits(8) for _ in range(100))
    open(save_file, "wb").write(data)
    damaged = {name: open(os.path.join(base, name), "rb").read()
               for name in ("player.db", "player.db-wal") if os.path.exists(os.path.join(base, name))}

    start = script_file(work, "restore-start.txt", "launch\nframes 10\n")
    # The start nothing stops: what every other round must reach, and the calls to stop it at.
    reference = os.path.join(work, "restore-reference")
    shutil.copytree(base, reference)
    trace = os.path.join(work, "restore-trace.txt")
    code, out = run([cinema, "--save", reference, "script", start], before=traced(reference, log=trace))
    _, expected, _ = checker.check(reference)
    if code != 0 or not expected:
        sys.exit("the restore without faults failed: " + out)
    steps = calls_of(trace)

    rounds = lost = new_games = not_good = not_kept = not_killed = 0
    for step in steps:
        save = os.path.join(work, "restore-%s-%d" % step)
        shutil.copytree(base, save)
        code, _ = run([cinema, "--save", save, "script", start], before=traced(save, kill=step))
        if code not in (137, -signal.SIGKILL):
            not_killed += 1
        # The start that finishes it, stopped once more at a random step of its own.
        second = rng.choice(steps)
        run([cinema, "--save", save, "script", start], before=traced(save, kill=second))
        code, _ = run([cinema, "--save", save, "script", start])
        state, balance, _ = checker.check(save)
        rounds += 1
        if code != 0 or state != "good":
            not_good += 1
        if not balance:
            new_games += 1
        elif balance < expected:
            lost += 1
        if not all(files_holding(save, kept) for kept in damaged.values()):
            not_kept += 1
        shutil.rmtree(save)

    # Launches that never get far, one after the other, on a save just restored.
    quick = os.path.join(work, "restore-quick")
    shutil.copytree(base, quick)
    newest = sorted(name for name in os.listdir(os.path.join(quick, "backups")) if name.endswith(".db"))[-1]
    for _ in range(9):
        killed_after(cinema, quick, play, rng.uniform(0.3, 0.6))
    _, quick_balance, quick_backups = checker.check(quick)
    return {"kill points (calls on the save's files)": len(steps), "rounds": rounds,
            "starts not killed at their point": not_killed, "rounds that lost the backup's balance": lost,
            "new games while a good copy existed": new_games, "saves not good after": not_good,
            "rounds with a damaged file not kept": not_kept, "balance expected": expected,
            "after a restoring launch and 8 more, all killed early: backup restored from still kept":
                os.path.exists(os.path.join(quick, "backups", newest)),
            "their backups": quick_backups, "their balance": quick_balance}


# --- two games on one save -------------------------------------------------------------------------

def two_games(cinema, work):
    save = os.path.join(work, "twice")
    # The first game runs its first lines, then waits for the next one, holding the save.
    first = subprocess.Popen([cinema, "--save", save, "script", "-"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first.stdin.write("launch\nframes 10\nprint balance\n")
    first.stdin.flush()
    ready = first.stdout.readline().strip()
    code, out = run([cinema, "--save", save, "script", script_file(work, "second.txt", "launch\n")])
    first_was_running = first.poll() is None
    first.stdin.write("currency add 5\nframes 10\n")
    first.stdin.close()
    first_code = first.wait(timeout=120)
    _, balance, _ = Checker(cinema).check(save)
    return {"first game running while the second started": first_was_running and ready != "",
            "second game's exit code": code,
            "its message": out.strip().splitlines()[-1] if out.strip() else "",
            "first game's exit code once its script ended": first_code, "balance it saved": balance}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cinema", default=DEFAULT_CINEMA)
    parser.add_argument("--checker", default=None)
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--only", choices=["kill", "damage", "disk", "restore", "twice"], action="append")
    options = parser.parse_args()
    cinema = os.path.abspath(options.cinema)
    checker = Checker(os.path.abspath(options.checker or options.cinema))
    rng = random.Random(options.seed)
    parts = options.only or ["kill", "damage", "disk", "restore", "twice"]
    work = tempfile.mkdtemp(prefix="cinema-save-faults-")
    try:
        if "kill" in parts:
            print("kill -9:", kill_rounds(cinema, checker, work, options.rounds, rng), flush=True)
        if "damage" in parts:
            print("damaged files:", damage_rounds(cinema, checker, work, options.rounds, rng), flush=True)
        if "disk" in parts:
            print("full-disk starts:", disk_rounds(cinema, checker, work, rng, max(16, options.rounds // 4)),
                  flush=True)
        if "restore" in parts:
            print("kills during a restore:", restore_rounds(cinema, checker, work, rng), flush=True)
        if "twice" in parts:
            print("two games:", two_games(cinema, work), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
