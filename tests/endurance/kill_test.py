"""Kills the game in mid-play, on a sound disk and on a full one, and in starts that must write the
save or the records file again whole, and checks each restart.

usage: kill_test.py BUILD_FOLDER COUNT [SEED]   (COUNT kills of each kind)

playtest's trace lists every state that the game had in memory. A restart must load one of them, no
older than the last that the game said it had saved, without an integrity reset or a damaged file.
It then opens the records and medals screens, and the records file must be there, sound, in the
game's own form, and hold every record and medal of the player that it held before, none of them
lower, and what it keeps of other players' scores.
"""

import collections
import concurrent.futures
import contextlib
import json
import os
import random
import re
import resource
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

# A player's folder starts empty and lives through this many kills, wreckage and all.
CAREER_LENGTH = 10
JOBS = 3
PATIENCE = 120
ALARM = re.compile(r"ABUSING|is damaged|Cannot read|Sanitizer|runtime error")
SAVE_REFUSED = re.compile(r"Cannot write \S*preferences\.db")
# What the game says of the one medal of the wrong type that a mishap plants.
PLANTED = re.compile(r"games_service\.db is damaged \(row \d+ of achievements \(id 'achv_\w+'\) "
                     r"holds a text as its percent")
SAVE = "preferences.db"
RECORDS = "games_service.db"
OWN_BEST = ("score", "leader_best_scores", "local-player")
MEDAL_IDS = [f"achv_{ladder}_{step:02}" for ladder in ("birds_kept", "birds_seen", "game_score")
             for step in range(1, 11)]


class Failure(Exception):
    pass


class Ended(Exception):
    pass


class Game:
    """One run of playtest, and all that it has said."""

    def __init__(self, build, folder, seed, **faults):
        environment = dict(os.environ)
        if faults:
            environment.update({f"FAULTY_DISK_{name.upper()}": str(value)
                                for name, value in dict(faults, folder=folder).items()},
                               LD_PRELOAD=f"{build}/libfaulty_disk.so",
                               ASAN_OPTIONS="verify_asan_link_order=0")
        # One pipe keeps the trace and the answers in order. SIGXFSZ stays ignored, as in Python.
        self.process = subprocess.Popen(
            [f"{build}/playtest", "--data", folder, "--seed", str(seed), "--trace"],
            env=environment, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, restore_signals=False)
        self.loaded = None
        self.states = []
        # How many states there were when the game last answered with all of them saved.
        self.saved = 0
        self.refused = False
        self.hung = False
        self.log = []
        self.watchdog = threading.Timer(PATIENCE, self.give_up)
        self.watchdog.start()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.watchdog.cancel()
        self.process.kill()
        self.process.wait()
        while self.read_answer():
            pass
        self.process.stdout.close()
        self.process.stdin.close()
        alarms = [line for line in self.log if ALARM.search(line) and not PLANTED.search(line)]
        if alarms:
            raise Failure(alarms[0])
        if self.hung or self.process.returncode != -signal.SIGKILL:
            raise Failure(f"the game hung or ended by itself ({self.process.returncode}): "
                          + "\n".join(self.log[-10:]))

    def give_up(self):
        self.hung = True
        self.process.kill()

    def read_answer(self):
        while (line := self.process.stdout.readline().decode(errors="replace")).endswith("\n"):
            kind, _, rest = line.rstrip().partition(": ")
            if line.startswith("{"):
                if not self.refused:
                    self.saved = len(self.states)
                return json.loads(line)
            if kind == "Loaded":
                self.loaded = rest
            elif kind == "State":
                self.states.append(tuple(rest.split(" ", 1)))
            else:
                self.log.append(line.rstrip())
                self.refused |= bool(SAVE_REFUSED.search(line))
        return None

    def do(self, command):
        try:
            os.write(self.process.stdin.fileno(), command.encode() + b"\n")
        except BrokenPipeError:
            raise Ended from None
        answer = self.read_answer()
        if not answer:
            raise Ended
        return answer

    def start_state(self):
        """The save as it was read, and what the player owned after the first frame."""
        return self.loaded, self.states[0][1]


def coin_changes(states):
    coins = [int(re.match(r"coins=(-?\d+)", belongings)[1]) for _, belongings in states]
    return [after - before for before, after in zip(coins, coins[1:])]


def has_paid(game):
    return any(change < 0 for change in coin_changes(game.states))


def play(game, rng):
    """Yields after each command. The monkey alone seldom has the coins to buy anything."""
    screen = game.do("wait 0")
    while True:
        at_home = screen["scene"] == "Title" and len(screen["panels"]) == 1
        if "btnXX_Y" in screen["buttons"]:
            commands = ["tap btnXX_Y", "wait 1"]
        elif screen["scene"] == "Splash" or screen["blocker"] and not has_paid(game):
            commands = ["wait 1"]
        elif screen["scene"] == "Title" and not at_home and not has_paid(game):
            commands = ["back", "wait 1"]
        elif not at_home:
            commands = [f"monkey {rng.randint(1, 4 if screen['scene'] == 'Title' else 10)}"]
        elif screen["coins"] < 1000:
            commands = ["console", "tap btnTestCoin", "tap btnClose"]
        else:
            buy_item = ["tap btnShop", "wait 1", f"tap btnBuyItem{rng.randint(1, 3)}", "wait 1",
                        "back", "wait 1", "tap btnClose", "wait 1"]
            commands = buy_item if not has_paid(game) else rng.choice([
                ["tap btnShop", "wait 1", "tap btnStickers", "wait 1", "tap btnBuyCoin", "wait 1",
                 "tap btnYes", "wait 1", "tap btnClose", "wait 1"],
                ["tap btnPlayMulti", "wait 1", "tap btnLeague1", "wait 8"],
                ["tap btnPlaySingle", "wait 2"],
                ["monkey 5"]])
        for command in commands:
            screen = game.do(command)
            yield


def play_for(moves, count):
    for _ in range(count):
        next(moves)


def play_past_a_payment(game, rng):
    moves = play(game, rng)
    while not has_paid(game):
        next(moves)
    play_for(moves, rng.randrange(40))
    return moves


def play_until_killed(game, moves, rng):
    """The kill comes from another thread, a few commands' time away on a machine of any speed."""
    began = time.monotonic()
    play_for(moves, 3)
    threading.Timer(rng.uniform(0, time.monotonic() - began), game.process.kill).start()
    for _ in moves:
        pass


def kill_at_any_time(start, rng, _career):
    with start() as game:
        play_until_killed(game, play_past_a_payment(game, rng), rng)


def kill_inside_a_write(start, rng, _career):
    # The first steps make a new save, or recover the one that the last kill left.
    with start(kill_at=rng.randrange(rng.choice([50, 150]))) as game:
        for _ in play(game, rng):
            pass


def kill_while_quitting(start, rng, _career):
    """Leaving folds the log into the main file, in a write, a truncation and a sync at least."""
    with start(only="preferences.db", kill_at=rng.randrange(3)) as game:
        play_past_a_payment(game, rng)
        game.process.stdin.close()
        game.read_answer()
        game.process.wait()


def play_on_a_full_disk(game, moves, rng, make_room):
    while not game.refused:
        next(moves)
    play_for(moves, rng.randrange(20))
    if rng.random() < 0.3:
        make_room()
        # From its next answer on, the game must have saved everything again.
        game.refused = False
    play_until_killed(game, moves, rng)


def run_out_of_space(start, rng, career):
    with start(full_at=rng.randrange(rng.choice([1, 50, 150]))) as game:
        play_on_a_full_disk(game, play(game, rng), rng, lambda: os.mkdir(career.folder + ".freed"))


def reach_the_file_size_limit(start, rng, _career):
    """The kernel's own refusal, which can cut a write at any byte."""
    with start() as game:
        def limit_files(size):
            hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
            resource.prlimit(game.process.pid, resource.RLIMIT_FSIZE, (size or hard, hard))

        moves = play_past_a_payment(game, rng)
        limit_files(rng.randrange(1, 50_000))
        play_on_a_full_disk(game, moves, rng, lambda: limit_files(None))


def go_home(game):
    """Takes the game to its title with nothing open on it, as a player would."""
    screen = game.do("wait 0")
    for _ in range(60):
        if screen["scene"] == "Title" and len(screen["panels"]) == 1 and not screen["blocker"]:
            return screen
        if "btnXX_Y" in screen["buttons"]:
            game.do("tap btnXX_Y")
        elif screen["scene"] == "Title" and not screen["blocker"]:
            game.do("back")
        screen = game.do("wait 1")
    raise Failure(f"the game never showed its title: {screen['scene']} {screen['panels']}")


def look_at_records(game, rng=None):
    """Opens the records and the medals screens from the title, in either order. Answers what the
    records screen showed."""
    go_home(game)
    buttons = ["btnLeaderboard", "btnAchievement"]
    if rng and rng.random() < 0.5:
        buttons.reverse()
    shown = {}
    for button in buttons:
        game.do(f"tap {button}")
        shown[button] = game.do("wait 1")
        game.do("back")
        game.do("wait 1")
    return shown["btnLeaderboard"]["labels"]


class Career:
    """A player's folder, with what its last restart found in the records file and how long a
    start and a look at the records took there."""

    def __init__(self, folder):
        self.folder = folder
        self.figures = collections.Counter()
        self.records = {}
        self.start_seconds = 0.05
        self.look_seconds = 0.05


def read_database(path, statements):
    """The answers to the statements in a copy of the file and its logs, which SQLite recovers as
    any reader would; None when there is no file. The file itself stays as it is."""
    if not os.path.lexists(path):
        return None
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "copy.db")
        for suffix in ("", "-wal", "-journal"):
            if os.path.isfile(path + suffix):
                shutil.copyfile(path + suffix, copy + suffix)
        try:
            with contextlib.closing(sqlite3.connect(copy)) as database:
                return [database.execute(statement).fetchall() for statement in statements]
        except sqlite3.DatabaseError as error:
            raise Failure(f"{os.path.basename(path)} cannot be read: {error}") from None


SOUND_ROWS = {
    "scores": "SELECT 'score', leaderboard, player, value FROM scores WHERE typeof(leaderboard) = "
              "'text' AND typeof(player) = 'text' AND typeof(value) = 'integer' AND "
              "typeof(time) = 'integer'",
    "achievements": "SELECT 'medal', id, '', percent FROM achievements WHERE typeof(id) = 'text' "
                    "AND typeof(percent) = 'real'"}


def records_in(path):
    """Each record and medal of the shape that the game writes in a records file, by what it is
    of; None when there is no file."""
    tables = read_database(path, ["SELECT name FROM sqlite_master WHERE type = 'table'"])
    if tables is None:
        return None
    answers = read_database(path, [SOUND_ROWS[name] for (name,) in tables[0] if name in SOUND_ROWS])
    return {(kind, first, second): value
            for answer in answers for kind, first, second, value in answer}


def form_faults(path, tables):
    """What keeps a file that is there from being one that the game could have written itself."""
    check, encoding, objects = read_database(path, [
        "PRAGMA quick_check", "PRAGMA encoding",
        "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_autoindex_%'"])
    with open(path, "rb") as file:
        header = file.read(20)
    faults = []
    if check != [("ok",)]:
        faults.append(f"its check finds {check[:3]}")
    if encoding != [("UTF-8",)]:
        faults.append(f"its text is in {encoding[0][0]}")
    if {name for (name,) in objects} != tables:
        faults.append(f"it holds {sorted(name for (name,) in objects)}")
    if len(header) < 20 or not {header[18], header[19]} <= {1, 2}:
        faults.append("its header names a format that SQLite does not write")
    return faults


def check_records(folder, expected, labels):
    """Answers the records and medals of the file that a restart left, once it is known to hold all
    that it held before and the records screen to show its best."""
    path = f"{folder}/{RECORDS}"
    found = records_in(path)
    if found is None:
        raise Failure("the records file is gone")
    if faults := form_faults(path, {"scores", "achievements"}):
        raise Failure("the records file is not the game's own after a start: " + "; ".join(faults))
    # Other players' scores are only ever outside input, which the game may keep in part; what it
    # keeps must still be as it was.
    others = {key for key in expected if key[0] == "score" and key[2] != OWN_BEST[2]}
    lost = [f"{' '.join(filter(None, key[1:]))}: {value} became {found.get(key, 'nothing')}"
            for key, value in sorted(expected.items())
            if found.get(key, -1) < value and (key not in others or key in found)]
    if others and others.isdisjoint(found):
        lost.insert(0, f"all {len(others)} scores of other players")
    if lost:
        raise Failure(f"the records file lost what it held of {len(expected)} records and medals, "
                      "among them:\n  " + "\n  ".join(lost[:5]))
    if "The records could not be read." in labels:
        raise Failure("the records screen could not read the records")
    if (best := found.get(OWN_BEST)) and f"{best:,}" not in labels:
        raise Failure(f"the records screen shows {labels}, not the best score of {best:,}")
    return found


def rows_of(path):
    """Each table of a database file, with the statement that makes it and all its rows; None when
    there is no file or it cannot be read."""
    if not os.path.isfile(path):
        return None
    try:
        with contextlib.closing(sqlite3.connect(path)) as database:
            tables = database.execute("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                      "AND name NOT LIKE 'sqlite_%'").fetchall()
            return {name: (sql, database.execute(f'SELECT * FROM "{name}"').fetchall())
                    for name, sql in tables}
    except sqlite3.DatabaseError:
        return None


def write_as_a_tool(path, tables, encoding="UTF-8", steps=()):
    """Writes a database file anew and whole, as another program might, in the place of the one
    there."""
    fresh = path + ".by-a-tool"
    with contextlib.suppress(FileNotFoundError):
        os.remove(fresh)
    with contextlib.closing(sqlite3.connect(fresh)) as database:
        database.execute(f"PRAGMA encoding = '{encoding}'")
        for name, (sql, rows) in tables.items():
            database.execute(sql)
            if rows:
                places = ", ".join("?" * len(rows[0]))
                database.executemany(f'INSERT INTO "{name}" VALUES ({places})', rows)
        for step in steps:
            database.execute(step)
        database.commit()
    for suffix in ("-wal", "-shm", "-journal"):
        with contextlib.suppress(FileNotFoundError):
            os.remove(path + suffix)
    os.replace(fresh, path)


RECORDS_TABLES = {
    "scores": "CREATE TABLE scores (leaderboard TEXT, player TEXT, value INTEGER NOT NULL, "
              "time INTEGER NOT NULL, PRIMARY KEY (leaderboard, player))",
    "achievements": "CREATE TABLE achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL)"}
SAVE_TABLE = "CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID"


def records_to_rebuild(career, rng):
    """Leaves a records file that the game must write again whole, with all that it held and many
    other players' scores to carry over. Answers how it differs from the game's own."""
    path = f"{career.folder}/{RECORDS}"
    tables = rows_of(path) if os.path.exists(path) else {}
    if tables is None:
        return "unreadable"
    for name, sql in RECORDS_TABLES.items():
        tables.setdefault(name, (sql, []))
    scores, medals = tables["scores"][1], tables["achievements"][1]
    taken = {(row[0], row[1]) for row in scores}
    for number in range(rng.choice([0, 2_000, 20_000])):
        board = "leader_best_scores" if number % 2 else "leader_birds_found"
        if (board, f"rival-{number}") not in taken:
            scores.append((board, f"rival-{number}", rng.randrange(100_000), 1_800_000_000))
    form = rng.choice(["in UTF-16", "with statistics", "with a medal of the wrong type"])
    free = sorted(set(MEDAL_IDS) - {row[0] for row in medals})
    if form == "with a medal of the wrong type" and free:
        medals.append((rng.choice(free), "most"))
    elif form == "with a medal of the wrong type":
        form = "in UTF-16"
    write_as_a_tool(path, tables, "UTF-16le" if form == "in UTF-16" else "UTF-8",
                    ["ANALYZE"] if form == "with statistics" else [])
    career.records = records_in(path)
    return form


def save_to_replace(career, rng):
    """Leaves a save that the game reads but must write again whole. Answers how it differs from
    the game's own."""
    path = f"{career.folder}/{SAVE}"
    tables = rows_of(path)
    if not tables or "preferences" not in tables:
        return "missing"
    rows = tables["preferences"][1]
    form = rng.choice(["in UTF-16", "in a table with row ids", "with statistics",
                       "with a key that the game never writes", "in a later format"])
    if form == "in UTF-16":
        write_as_a_tool(path, {"preferences": (SAVE_TABLE, rows)}, "UTF-16le")
    elif form == "in a table with row ids":
        write_as_a_tool(path, {"preferences": (SAVE_TABLE.replace(" WITHOUT ROWID", ""), rows)})
    elif form == "with statistics":
        write_as_a_tool(path, {"preferences": (SAVE_TABLE, rows)}, steps=["ANALYZE"])
    elif form == "with a key that the game never writes":
        others = [row for row in rows if row[0] != "notes"]
        write_as_a_tool(path, {"preferences": (SAVE_TABLE, others + [("notes", "from a tool")])})
    else:
        write_as_a_tool(path, {"preferences": (SAVE_TABLE, rows)})
        with open(path, "r+b") as file:
            # SQLite reads a file whose header asks for a later writer, but never writes it.
            file.seek(18)
            file.write(b"\x03")
    return form


def where_killed(path, prepared, tables, expected=None):
    """Whether a kill left the file as it was prepared, as the game writes it with all that it held,
    or in between."""
    if prepared == file_identity(path) and not os.path.lexists(path + ".new"):
        return "before"
    try:
        if os.path.isfile(path) and not form_faults(path, tables):
            # Read once: a copy of the file for every record would take quadratic time.
            held = records_in(path) if expected is not None else {}
            if expected is None or all(held.get(key, -1) >= value
                                       for key, value in expected.items()):
                return "after"
    except Failure:
        pass  # The restart tells what is wrong with it.
    return "inside"


def file_identity(path):
    with contextlib.suppress(FileNotFoundError):
        status = os.stat(path)
        return status.st_ino, status.st_size, status.st_mtime_ns
    return None


def kill_while_records_rebuilt(start, rng, career):
    """The records file is written again whole at the first request that meets it. The kill comes
    at a step of the records' files or at a time while the screens open, often slowed down."""
    form = records_to_rebuild(career, rng)
    path = f"{career.folder}/{RECORDS}"
    prepared, expected = file_identity(path), dict(career.records)
    faults = {"named": RECORDS, "pause_us": rng.choice([0, 300, 3000])}
    by_step = rng.random() < 0.5
    if by_step:
        faults["kill_at"] = rng.randrange(rng.choice([10, 100, 1000]))
    try:
        with start(**faults) as game:
            go_home(game)
            if not by_step:
                threading.Timer(rng.uniform(0, 2 * career.look_seconds), game.process.kill).start()
            look_at_records(game, rng)
            play_until_killed(game, play(game, rng), rng)
    finally:
        where = where_killed(path, prepared, {"scores", "achievements"}, expected)
        career.figures.update({f"records {form}": 1, f"killed {where} the records' rebuild": 1})


def kill_while_save_replaced(start, rng, career):
    """The save is written again whole as it is loaded. The kill comes at a step of the save's
    files or at a time during the start, often slowed down."""
    form = save_to_replace(career, rng)
    path = f"{career.folder}/{SAVE}"
    prepared = file_identity(path)
    if form == "missing":
        # A first save to replace next time.
        return kill_at_any_time(start, rng, career)
    faults = {"named": SAVE, "pause_us": rng.choice([0, 300, 3000])}
    by_step = rng.random() < 0.5
    if by_step:
        faults["kill_at"] = rng.randrange(rng.choice([5, 30, 100]))
    try:
        with start(**faults) as game:
            if not by_step:
                threading.Timer(rng.uniform(0, 2 * career.start_seconds), game.process.kill).start()
            play_until_killed(game, play(game, rng), rng)
    finally:
        where = where_killed(path, prepared, {"preferences"})
        career.figures.update({f"save {form}": 1, f"killed {where} the save's replacement": 1})


DISKS = {"sound disk": [kill_at_any_time, kill_inside_a_write, kill_while_quitting],
         "full disk": [run_out_of_space, reach_the_file_size_limit],
         "files to rebuild": [kill_while_records_rebuilt, kill_while_save_replaced]}
# The kinds whose play must both earn and spend coins; the others end in their starts.
TRADING = {"sound disk", "full disk"}


def copy_folder(folder, copy):
    """A copy cannot keep the times at which its files last changed, which the game compares to tell
    a file's own log from one that another file left. It keeps their order: each file is copied
    before its logs, and a log that is older than its file's last change stays older."""
    os.mkdir(copy)
    for name in sorted(os.listdir(folder)):
        source, target = os.path.join(folder, name), os.path.join(copy, name)
        if os.path.islink(source):
            os.symlink(os.readlink(source), target)
        elif os.path.isdir(source):
            shutil.copytree(source, target, symlinks=True)
        elif os.path.isfile(source):
            shutil.copyfile(source, target)
            shutil.copymode(source, target)
            log = re.match(r"(.*)-(wal|shm|journal)$", name)
            owner = os.path.join(folder, log[1]) if log else None
            if owner and os.path.isfile(owner):
                status = os.stat(source)
                if status.st_mtime_ns < os.stat(owner).st_ctime_ns:
                    os.utime(target, ns=(status.st_atime_ns, status.st_mtime_ns))
    return copy


def restart(build, career):
    """What the game loads. It runs on a copy, which leaves the recovery to the next victim. The
    records that it then finds become those that the next restart must find."""
    copy = copy_folder(career.folder, career.folder + ".copy")
    began = time.monotonic()
    with Game(build, copy, 1) as game:
        game.do("wait 0")
        career.start_seconds = max(career.start_seconds, time.monotonic() - began)
        began = time.monotonic()
        labels = look_at_records(game)
        career.look_seconds = max(career.look_seconds, time.monotonic() - began)
    if game.refused:
        raise Failure("the restarted game cannot save: " + "\n".join(game.log))
    if not os.path.isfile(f"{copy}/{SAVE}"):
        raise Failure("the restarted game left no save")
    if faults := form_faults(f"{copy}/{SAVE}", {"preferences"}):
        raise Failure("the save is not the game's own after a start: " + "; ".join(faults))
    career.records = check_records(copy, career.records, labels)
    loaded_best = int(re.search(r"best=(\d+)", game.start_state()[1])[1])
    if career.records.get(OWN_BEST, 0) < loaded_best:
        career.figures["restarts whose records were behind the save's best"] += 1
    shutil.rmtree(copy)
    return game.start_state()


def kill_and_restart(build, career, before, mishap, rng):
    """Returns the state that the restart loaded."""
    game = None

    def start(**faults):
        nonlocal game
        game = Game(build, career.folder, rng.randrange(1 << 32), **faults)
        return game

    try:
        mishap(start, rng, career)
    except Ended:
        shutil.rmtree(career.folder + ".freed", ignore_errors=True)
    if game.states and game.start_state() != before:
        raise Failure(f"the game started from {game.start_state()}, not from {before}")

    history = [before] + game.states
    after = restart(build, career)
    if after not in history[game.saved:]:
        fault = "older than its last save" if after in history else "that it never had"
        raise Failure(f"the game loaded a state {fault}:\n  {after}\nsince that save it had:\n  "
                      + "\n  ".join(map(str, history[game.saved:])))

    changes = coin_changes(history)
    career.figures.update({mishap.__name__.replace("_", " "): 1,
                           "states traced": len(game.states),
                           "coin gains": sum(change > 0 for change in changes),
                           "coin payments": sum(change < 0 for change in changes),
                           "restarts behind the last frame": after != history[-1],
                           "killed while unable to save": game.refused})
    return after


def career(build, disk, seed, length):
    rng = random.Random(f"{disk} {seed}")
    home = os.path.realpath(tempfile.mkdtemp(prefix="plumage-kills-"))
    player = Career(home + "/data")
    os.mkdir(player.folder)
    mishap, kill = restart, -1
    try:
        state = restart(build, player)
        for kill in range(length):
            mishap = DISKS[disk][(seed + kill) % len(DISKS[disk])]
            state = kill_and_restart(build, player, state, mishap, rng)
    except Failure as failure:
        print(f"FAILED: {disk}, seed {seed}, kill {kill + 1}, {mishap.__name__}, in {home}:"
              f"\n{failure}", flush=True)
        player.figures["failures"] += 1
        return player.figures
    shutil.rmtree(home)
    return player.figures


def main(build, count, seed="1"):
    build, count = os.path.abspath(build), int(count)
    lengths = [min(CAREER_LENGTH, count - done) for done in range(0, count, CAREER_LENGTH)]
    passed = True
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        careers = {disk: [pool.submit(career, build, disk, int(seed) + i, length)
                          for i, length in enumerate(lengths)] for disk in DISKS}
        for disk, results in careers.items():
            figures = sum((result.result() for result in results), collections.Counter())
            print(f"{disk}: {figures['failures']} failures")
            for name in sorted(figures.keys() - {"failures"}):
                print(f"  {figures[name]:7} {name}", flush=True)
            traded = disk not in TRADING or figures["coin gains"] and figures["coin payments"]
            if not traded:
                print("FAILED: the play did not both earn and spend coins")
            passed = passed and traded and not figures["failures"]
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) in (3, 4) else __doc__)
