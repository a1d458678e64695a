#!/usr/bin/python3
"""The exported files as others read them, and the two tools' interfaces.

Debian's python3-icalendar and Python's csv module parse every exported
file; Debian's radicale, started here on 127.0.0.1, takes the .ics into a
collection over HTTP and gives it back; both files, and the server's copy,
import into an empty folder to the very same data files.

Usage: independent_readers_test.py TARVIK-EXPORT TARVIK-IMPORT
"""
import base64
import csv
import datetime
import fcntl
import http.client
import io
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import icalendar

EXPORT, IMPORT = sys.argv[1], sys.argv[2]
ZONE = "Europe/Berlin"
CP1252_EXTRA = {c: b for b in range(0x80, 0xA0) for c in [bytes([b]).decode("cp1252", "ignore")] if c}


def stored(text, caret_escaped=True):
    """A model text as the data files hold it: Windows-1252, the rest escaped."""
    out = bytearray()
    for ch in text:
        cp = ord(ch)
        needs_escape = ch in "\r\n\x00\x1b" or (ch == "^" and caret_escaped)
        if not needs_escape and (cp < 0x80 or 0xA0 <= cp < 0x100):
            out.append(cp)
        elif not needs_escape and ch in CP1252_EXTRA:
            out.append(CP1252_EXTRA[ch])
        else:
            out += b"\x1b" + ("%X" % cp).encode() + b";"
    return bytes(out)


CATEGORIES = ["Web Sites", "Info Products", "Caf\u00e9 \u20ac", "Semi;colon, comma\\back", "Unused"]
LONG = "L" * 40000
PROJECTS = [
    ("My Ebook", "Info Products", " 7/ 5/2008", " 8/ 1/2008", [
        (True, "Purchase Domain Name", "", "", ""),
        (False, 'Write, "Web" Sales Copy', "CR LF\r\nCR\rLF\nend", " 7/ 6/2008", "7/10/2008"),
        (False, "Caret ^ and tab\tand \u4e2d\u6587", "ctrl\x01char \u00a0nbsp", "next week", ""),
    ]),
    (LONG, "Caf\u00e9 \u20ac", "", "", [(False, LONG, LONG, "", "")]),
    ("No tasks", "Web Sites", "1/1/2009", "1/1/2009", []),
    ("No tasks", "Web Sites", "1/1/2009", "1/1/2009", []),
    ("Semi", "Semi;colon, comma\\back", "2/30/2009", "12/31/2009", [(True, "", "", "", "")]),
]
HOURS = [
    ("12/13/2007", "9:00 AM", "Call the designer"),
    ("12/13/2007", "12:00 M", "Lunch, with \"quotes\""),
    ("12/13/2007", "12:00 PM", "Midnight slot"),
    ("12/31/2007", "12:00 PM", "New year"),
    ("3/30/2008", "2:00 AM", "Clocks change"),
    ("hand edited", "9:00 AM", "No date"),
    ("1/2/2008", "1:00 PM", ""),
]
DATED_HOURS = [h for h in HOURS if h[0] != "hand edited"]


def write_data(folder):
    with open(os.path.join(folder, "categories.dat"), "wb") as f:
        f.write(b"".join(stored(c, False) + b"\r\n" for c in CATEGORIES))
    with open(os.path.join(folder, "Projects.dat"), "wb") as f:
        for name, category, start, end, tasks in PROJECTS:
            f.write(b"Header^" + b"".join(stored(x) + b"^" for x in (name, category, start, end)) + b"\r\n")
            for done, tname, notes, tstart, tend in tasks:
                f.write((b"^True^,^" if done else b"^False^,^") + b"^,^".join(stored(x) for x in (tname, notes, tstart, tend)) + b"^\r\n")
            f.write(b"EndProject\r\n")
    with open(os.path.join(folder, "Hours.dat"), "wb") as f:
        f.write(b"".join(b"^".join(stored(x) for x in h) + b"^\r\n" for h in HOURS))


def run(*args, env_zone=ZONE):
    env = dict(os.environ, TZ=env_zone, LC_ALL="C")
    return subprocess.run(list(args), capture_output=True, env=env, timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ExportedFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="tarvik-exchange-")
        cls.data = os.path.join(cls.work, "data")
        os.mkdir(cls.data)
        write_data(cls.data)
        cls.ics = os.path.join(cls.work, "tasks.ics")
        cls.csv = os.path.join(cls.work, "tasks.csv")
        for out in (cls.ics, cls.csv):
            result = run(EXPORT, cls.data, out)
            assert result.returncode == 0, result.stderr

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def import_into_empty_folder(self, path):
        folder = tempfile.mkdtemp(dir=self.work)
        result = run(IMPORT, folder, path)
        self.assertEqual(result.returncode, 0, result.stderr)
        return folder, result.stdout.decode()

    def assert_same_files(self, folder, names=("categories.dat", "Projects.dat", "Hours.dat")):
        for name in names:
            self.assertEqual(read(os.path.join(folder, name)), read(os.path.join(self.data, name)), name)

    def test_icalendar_reader_sees_every_record_and_value(self):
        calendar = icalendar.Calendar.from_ical(read(self.ics))
        self.assertEqual(str(calendar["PRODID"]), "-//Project Tarvik//EN")
        todos = calendar.walk("VTODO")
        events = calendar.walk("VEVENT")
        self.assertEqual(len(todos), len(PROJECTS) + sum(len(p[4]) for p in PROJECTS))
        self.assertEqual(len(events), len(DATED_HOURS))
        self.assertEqual(len({str(c["UID"]) for c in todos + events}), len(todos) + len(events))
        plain = lambda text: text.replace("\r\n", "\n").replace("\r", "\n").replace("\x01", "")
        summaries = [str(t["SUMMARY"]) for t in todos]
        expected = []
        for name, _, _, _, tasks in PROJECTS:
            expected.append(plain(name))
            expected += [plain(t[1]) for t in tasks]
        self.assertEqual(summaries, expected)
        notes = [str(t.get("DESCRIPTION", "")) for t in todos if "RELATED-TO" in t]
        self.assertIn(plain("CR LF\r\nCR\rLF\nend"), notes)
        ebook = todos[0]
        self.assertEqual(ebook["DTSTART"].dt, datetime.date(2008, 7, 5))
        self.assertEqual(ebook["DUE"].dt, datetime.date(2008, 8, 1))
        self.assertEqual(int(ebook["PERCENT-COMPLETE"]), 33)
        self.assertEqual(str(todos[1]["STATUS"]), "COMPLETED")
        call = events[0]
        self.assertEqual(call["DTSTART"].dt.replace(tzinfo=None), datetime.datetime(2007, 12, 13, 9))
        self.assertEqual(call["DTSTART"].params["TZID"], ZONE)
        midnight = events[2]
        self.assertEqual(midnight["DTSTART"].dt.replace(tzinfo=None), datetime.datetime(2007, 12, 14, 0))
        self.assertEqual(midnight["DTEND"].dt.replace(tzinfo=None), datetime.datetime(2007, 12, 14, 1))
        lines = read(self.ics).split(b"\r\n")
        self.assertTrue(all(len(line) <= 75 for line in lines))
        self.assertEqual(lines[-1], b"")

    def test_csv_reader_sees_every_row(self):
        text = read(self.csv)
        self.assertTrue(text.startswith(b"\xef\xbb\xbfCategory,Project,Project Start,Project End,Task,Notes,Task Start,Task End,Done\r\n"))
        rows = list(csv.reader(io.StringIO(text.decode("utf-8-sig"), newline="")))
        expected = [["Category", "Project", "Project Start", "Project End", "Task", "Notes", "Task Start", "Task End", "Done"]]
        for name, category, start, end, tasks in PROJECTS:
            if not tasks:
                expected.append([category, name, start, end, "", "", "", "", ""])
            for done, tname, notes, tstart, tend in tasks:
                expected.append([category, name, start, end, tname, notes, tstart, tend, "Yes" if done else "No"])
        expected.append(["Unused", "", "", "", "", "", "", "", ""])
        self.assertEqual(rows, expected)

    def test_files_import_into_an_empty_folder_as_they_were(self):
        folder, line = self.import_into_empty_folder(self.ics)
        self.assertEqual(line, "imported 5 projects, 5 tasks, 7 planned hours; left out 0\n")
        self.assertEqual(len(set(os.listdir(folder)) - {".tarvik.lock"}), 3)
        self.assert_same_files(folder)
        folder, _ = self.import_into_empty_folder(self.csv)
        self.assert_same_files(folder, ("Projects.dat",))
        self.assertEqual(sorted(read(os.path.join(folder, "categories.dat")).split(b"\r\n")),
                         sorted(read(os.path.join(self.data, "categories.dat")).split(b"\r\n")))
        # An import over files that exist keeps them in a dated backup
        # first, as the window's Save does.
        before = read(os.path.join(folder, "Projects.dat"))
        result = run(IMPORT, folder, self.csv)
        self.assertEqual(result.returncode, 0, result.stderr)
        backups = os.listdir(os.path.join(folder, "backups"))
        self.assertEqual(len(backups), 1)
        self.assertEqual(read(os.path.join(folder, "backups", backups[0], "Projects.dat")), before)

    def test_calendar_server_takes_the_calendar_and_gives_it_back(self):
        storage = os.path.join(self.work, "radicale")
        port = free_port()
        config = os.path.join(self.work, "radicale.conf")
        with open(config, "w") as f:
            f.write(f"[server]\nhosts = 127.0.0.1:{port}\n[auth]\ntype = none\n[rights]\ntype = owner_only\n"
                    f"[storage]\nfilesystem_folder = {storage}\n[logging]\nlevel = warning\n")
        server = subprocess.Popen(["/usr/bin/radicale", "-C", config], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            for _ in range(100):
                try:
                    socket.create_connection(("127.0.0.1", port), timeout=1).close()
                    break
                except OSError:
                    time.sleep(0.1)
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
            login = {"Authorization": "Basic " + base64.b64encode(b"tester:secret").decode()}
            connection.request("PUT", "/tester/tarvik/", body=read(self.ics),
                               headers=dict(login, **{"Content-Type": "text/calendar"}))
            answer = connection.getresponse()
            self.assertIn(answer.status, (200, 201), answer.read())
            answer.read()
            connection.request("GET", "/tester/tarvik/", headers=login)
            answer = connection.getresponse()
            self.assertEqual(answer.status, 200)
            served = answer.read()
        finally:
            server.terminate()
            server.wait(timeout=30)
        ours = icalendar.Calendar.from_ical(read(self.ics))
        theirs = icalendar.Calendar.from_ical(served)
        uids = lambda c: sorted(str(x["UID"]) for x in c.walk() if x.name in ("VTODO", "VEVENT"))
        self.assertEqual(uids(theirs), uids(ours))
        back = os.path.join(self.work, "served.ics")
        with open(back, "wb") as f:
            f.write(served)
        folder, _ = self.import_into_empty_folder(back)
        self.assert_same_files(folder, ("Projects.dat",))
        # The server keeps the records, not the calendar's own properties,
        # which is where a planner entry without a date travels.
        dated = b"".join(line + b"\r\n" for line in read(os.path.join(self.data, "Hours.dat")).split(b"\r\n")
                         if line and not line.startswith(b"hand edited"))
        self.assertEqual(read(os.path.join(folder, "Hours.dat")), dated)


class ToolInterfaces(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="tarvik-tools-")
        write_data(self.work)
        self.before = {n: read(os.path.join(self.work, n)) for n in os.listdir(self.work)}

    def tearDown(self):
        shutil.rmtree(self.work)

    def assert_unchanged(self):
        for name, content in self.before.items():
            self.assertEqual(read(os.path.join(self.work, name)), content, name)

    def test_bad_arguments_give_status_2(self):
        for args in ([EXPORT], [EXPORT, self.work], [EXPORT, self.work, "out.txt"], [EXPORT, "/no/such/folder", "x.ics"],
                     [IMPORT, self.work], [IMPORT, self.work, "a", "b"]):
            result = run(*args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(b"usage:", result.stderr)

    def test_standard_output_carries_the_calendar(self):
        result = run(EXPORT, self.work, "-")
        self.assertEqual(result.returncode, 0)
        self.assertTrue(result.stdout.startswith(b"BEGIN:VCALENDAR\r\n"))
        self.assertEqual(len(icalendar.Calendar.from_ical(result.stdout).walk("VEVENT")), len(DATED_HOURS))

    def test_failures_give_status_1_and_change_nothing(self):
        result = run(EXPORT, self.work, "/no/such/folder/out.ics")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"/no/such/folder/out.ics", result.stderr)
        noise = os.path.join(self.work, "noise.ics")
        with open(noise, "wb") as f:
            f.write(b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nSUMMARY:cut")
        result = run(IMPORT, self.work, noise)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b'"' + noise.encode() + b'", line 3', result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assert_unchanged()

    def test_import_refuses_while_the_program_runs(self):
        calendar = os.path.join(self.work, "in.ics")
        with open(calendar, "wb") as f:
            f.write(b"BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:New\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        with open(os.path.join(self.work, ".tarvik.lock"), "w") as lock:
            self.before[".tarvik.lock"] = b""
            fcntl.flock(lock, fcntl.LOCK_SH)
            result = run(IMPORT, self.work, calendar)
            self.assertEqual(result.returncode, 1)
            self.assertIn(b"running", result.stderr)
            self.assert_unchanged()
        result = run(IMPORT, self.work, calendar)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, b"imported 1 projects, 0 tasks, 0 planned hours; left out 0\n")
        projects = read(os.path.join(self.work, "Projects.dat"))
        self.assertTrue(projects.startswith(self.before["Projects.dat"]))
        self.assertTrue(projects.endswith(b"Header^New^Imported^^^\r\nEndProject\r\n"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
