"""Files as other programs leave them: the steps by which the tests and the bench harm a played
folder."""

import contextlib
import os
import sqlite3


def change(path, *statements):
    with contextlib.closing(sqlite3.connect(path)) as database:
        for statement in statements:
            database.execute(statement)
        database.commit()


def count_to(count):
    return f"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < {count - 1}) "


def rewrite(path, tables, fill):
    """Writes a database file anew, as another program might: the tables' statements, and then
    `fill`, statements or a function given a connection to both the new file and the old one,
    attached as `old`."""
    fresh = path + ".by-a-tool"
    with contextlib.closing(sqlite3.connect(fresh)) as database:
        for table in tables:
            database.execute(table)
        database.execute("ATTACH ? AS old", (path,))
        if callable(fill):
            fill(database)
        else:
            database.executescript(fill)
        database.commit()
    for suffix in ("-wal", "-shm"):
        with contextlib.suppress(FileNotFoundError):
            os.remove(path + suffix)
    os.replace(fresh, path)
