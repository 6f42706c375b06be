#!/usr/bin/env python3
"""The benchmark table: every measure beside its floor, measured in the same run.

Each measure is paired with a floor, the cheapest thing that does the same
job (a bare Qt window, a plain copy or read of the bank...). Measure and
floor run alternately, round after round, so that drift of the machine hits
both alike; the table gives the median of each and the median of the ratios
of the pairs. Programs are timed from start to exit with their peak memory;
in-process measures come from the Google Benchmark programs, run with their
repetitions interleaved.

    bench/run.py BUILD_DIR [--rounds N] [--sizes 1000,10000,100000] [--out FILE]
"""

import argparse
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time
from datetime import datetime, timezone


def median(values):
    return statistics.median(values) if values else float("nan")


class Row:
    def __init__(self, measure, floor_name, goal, unit):
        self.measure = measure
        self.floor_name = floor_name
        self.goal = goal
        self.unit = unit
        self.measured = []
        self.floors = []
        self.ratio_override = None

    def add(self, measured, floor):
        self.measured.append(measured)
        self.floors.append(floor)

    def ratio(self):
        if self.ratio_override is not None:
            return self.ratio_override
        pairs = [m / f for m, f in zip(self.measured, self.floors) if f > 0]
        return median(pairs)


def run_timed(command, env, stdout=subprocess.DEVNULL, ok_codes=(0,)):
    """Runs `command`; gives (seconds, peak RSS in bytes)."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=stdout, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    process.returncode = code
    if code not in ok_codes:
        raise RuntimeError(f"{' '.join(command)} exited with {code}")
    return seconds, usage.ru_maxrss * 1024


def run_until_line(command, env, line, ok_codes=(0,)):
    """Runs `command`; gives (seconds until it printed `line`, peak RSS in bytes of the whole run)."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    seconds = None
    for out in process.stdout:
        if seconds is None and out.rstrip(b"\r\n") == line.encode():
            seconds = time.perf_counter() - start
    process.stdout.close()
    _, status, usage = os.wait4(process.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    process.returncode = code
    if code not in ok_codes:
        raise RuntimeError(f"{' '.join(command)} exited with {code}")
    if seconds is None:
        raise RuntimeError(f"{' '.join(command)} never printed {line!r}")
    return seconds, usage.ru_maxrss * 1024


def restore(pristine, run):
    shutil.rmtree(run, ignore_errors=True)
    shutil.copytree(pristine, run)


def format_value(value, unit):
    if value != value:
        return "-"
    if unit == "s":
        return f"{value * 1000:.0f} ms" if value < 10 else f"{value:.1f} s"
    if unit == "us":
        return f"{value:.1f} us" if value < 1000 else f"{value / 1000:.2f} ms"
    if unit == "ms":
        return f"{value:.1f} ms"
    if unit == "B":
        return f"{value / 1e6:.0f} MB"
    return f"{value:g}"


class Bench:
    def __init__(self, build, rounds, sizes):
        self.build = os.path.abspath(build)
        self.rounds = rounds
        self.sizes = sizes
        self.data = os.path.join(self.build, "bench-data")
        self.scratch = os.path.join(self.data, "scratch")
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="C.UTF-8",
                        KV_BENCH_FOLDERS=self.data)
        self.kvc = os.path.join(self.build, "apps/kvc/kvc")
        self.kvpack = os.path.join(self.build, "apps/kvpack/kvpack")
        self.bare = os.path.join(self.build, "bench/qt/bench_bare_window")
        os.makedirs(self.data, exist_ok=True)
        self.rows = []
        self.growth = {}  # size -> {column: value}
        self.classroom = []  # figures of bench_classroom runs

    # -- the data ---------------------------------------------------------
    def folder(self, size):
        path = os.path.join(self.data, str(size))
        if not os.path.exists(os.path.join(path, "kvqd.dat")):
            print(f"bench: writing a test folder of {size} questions", file=sys.stderr)
            subprocess.run([os.path.join(self.build, "bench/bench_folder"), path, str(size)], check=True)
        return path

    def source(self, size):
        path = os.path.join(self.data, f"source-{size}.yaml")
        if not os.path.exists(path):
            with open(path + ".part", "wb") as out:
                subprocess.run([self.kvpack, "dump", self.folder(size)], stdout=out, check=True)
            os.replace(path + ".part", path)
        return path

    def drive(self, name, text):
        path = os.path.join(self.data, name)
        with open(path, "w") as out:
            out.write(text)
        return path

    def row(self, *args):
        row = Row(*args)
        self.rows.append(row)
        return row

    def say(self, text):
        print(f"bench: {text}", file=sys.stderr, flush=True)

    # -- measures of whole programs --------------------------------------
    def paired(self, row, measured, floor, rounds=None):
        """Runs measured() and floor() alternately; each gives (seconds, rss)."""
        for i in range(rounds or self.rounds):
            order = [("m", measured), ("f", floor)] if i % 2 == 0 else [("f", floor), ("m", measured)]
            got = {}
            for key, step in order:
                got[key] = step()
            row.add(got["m"][0], got["f"][0])
        return row

    def start_rows(self):
        # The start is timed to the moment the program waits with question 1
        # shown and painted (the pending events processed, as the floor does
        # once its window is exposed), which the script's echo marks: a script
        # that stops on an expectation ends only at the driver's next poll of
        # the waiting program (up to 15 ms later under Qt), idle time that is
        # no part of the start. The floor is timed to its exit, so it keeps
        # its own end.
        shown = "question 1 shown"
        first = self.drive("first-question.drive", f"expect test\nadvance 0\necho {shown}\n")
        version = self.drive("version.drive", "expect msgbox\nclick msgbox.cmdOK\n")
        run = os.path.join(self.scratch, "run")
        os.makedirs(self.scratch, exist_ok=True)

        def bare():
            return run_timed([self.bare], self.env)

        def start(size):
            def go():
                restore(self.folder(size), run)
                # The script runs out while the main window waits: exit status 5.
                return run_until_line([self.kvc, "--platform", "qt", "--drive", first, run + "/"], self.env, shown,
                                      ok_codes=(5,))
            return go

        def copy_bank(size):
            def go():
                target = os.path.join(self.scratch, "copy.dat")
                if os.path.exists(target):
                    os.remove(target)
                return run_timed(["cp", os.path.join(self.folder(size), "kvqd.dat"), target], self.env)
            return go

        for size in self.sizes:
            bank = os.path.getsize(os.path.join(self.folder(size), "kvqd.dat"))
            self.say(f"start to first question, {size} questions")
            if size >= 100000:
                row = self.row(f"Start to first question, Qt offscreen, {size // 1000}k", "`cp` of the bank",
                               "<= 1.5x `cp` + the 1k start", "s")
                rss = []
                for i in range(max(3, self.rounds // 2)):
                    m = start(size)()
                    f = copy_bank(size)()
                    row.add(m[0], f[0])
                    rss.append(m[1])
                memory = self.row(f"Peak RSS at first question, {size // 1000}k", "the bank's size",
                                  "<= 0.5x", "B")
                for value in rss:
                    memory.add(value, bank)
            else:
                goal = "<= 2x" if size <= 1000 else "<= 6x"
                row = self.row(f"Start to first question, Qt offscreen, {size // 1000}k",
                               "a bare Qt Widgets window shown and closed", goal, "s")
                rss = []
                floor_rss = []
                for i in range(self.rounds):
                    pair = [start(size), bare] if i % 2 == 0 else [bare, start(size)]
                    results = [step() for step in pair]
                    m, f = (results[0], results[1]) if i % 2 == 0 else (results[1], results[0])
                    row.add(m[0], f[0])
                    rss.append(m[1])
                    floor_rss.append(f[1])
                if size <= 1000:
                    memory = self.row(f"Peak RSS at first question, {size // 1000}k", "bare window", "<= 2x", "B")
                    for m, f in zip(rss, floor_rss):
                        memory.add(m, f)
            self.growth.setdefault(size, {})["start"] = median(row.measured)
            self.growth[size]["rss"] = median(rss)
            self.growth[size]["bank"] = bank

        self.say("kvc's fixed cost")
        row = self.row("kvc's fixed cost (`/VERSION` under Qt)", "bare window", "<= 1.3x", "s")
        self.paired(row, lambda: run_timed([self.kvc, "--platform", "qt", "--drive", version, "/VERSION"], self.env),
                    bare)

    def kvpack_rows(self, size):
        folder = self.folder(size)
        source = self.source(size)
        bank = os.path.join(folder, "kvqd.dat")
        out = os.path.join(self.scratch, "built")
        os.makedirs(self.scratch, exist_ok=True)

        self.say(f"kvpack dump, {size} questions")
        row = self.row(f"`kvpack dump`, {size // 1000}k", "`cat` of the bank", "<= 5x", "s")
        self.paired(row, lambda: run_timed([self.kvpack, "dump", folder], self.env),
                    lambda: run_timed(["cat", bank], self.env))

        def build():
            shutil.rmtree(out, ignore_errors=True)
            return run_timed([self.kvpack, "build", source, out], self.env)

        def copy():
            target = os.path.join(self.scratch, "copy.dat")
            if os.path.exists(target):
                os.remove(target)
            return run_timed(["cp", bank, target], self.env)

        self.say(f"kvpack build, {size} questions")
        row = self.row(f"`kvpack build`, {size // 1000}k-question YAML", "`cp` of the bank it writes", "<= 3x", "s")
        rss = []
        for i in range(self.rounds):
            pair = [build, copy] if i % 2 == 0 else [copy, build]
            results = [step() for step in pair]
            m, f = (results[0], results[1]) if i % 2 == 0 else (results[1], results[0])
            row.add(m[0], f[0])
            rss.append(m[1])
        memory = self.row(f"`kvpack build` peak memory, {size // 1000}k", "the source's size", "<= 3x", "B")
        source_size = os.path.getsize(source)
        for value in rss:
            memory.add(value, source_size)

    # -- in-process measures ---------------------------------------------
    def google(self, program, filters, repetitions=None):
        """Runs a Google Benchmark program; gives {name: [real time per repetition]} in its unit."""
        command = [os.path.join(self.build, "bench", program), "--benchmark_format=json",
                   f"--benchmark_filter={filters}", f"--benchmark_repetitions={repetitions or self.rounds}",
                   "--benchmark_enable_random_interleaving=true"]
        self.say(" ".join(os.path.basename(c) if i == 0 else c for i, c in enumerate(command)))
        result = subprocess.run(command, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
        report = json.loads(result.stdout)
        times = {}
        for entry in report["benchmarks"]:
            if entry.get("run_type") != "iteration" or entry.get("error_occurred"):
                continue
            times.setdefault(entry["run_name"], []).append((entry["real_time"], entry["time_unit"]))
        return times

    @staticmethod
    def values(times, name):
        return [t for t, _ in times.get(name, [])]

    def pair_google(self, row, times, measured, floor):
        for m, f in zip(self.values(times, measured), self.values(times, floor)):
            row.add(m, f)
        return row

    def next_rows(self):
        sizes = [s for s in self.sizes if s in (1000, 10000, 100000)]
        names = [f"BM_NextToNextQuestion/{s}/manual_time" for s in sizes]
        floors = [f"BM_ReadAndDecodeOneRecord/{s}" for s in sizes]
        times = self.google("bench_client", "^(BM_NextToNextQuestion|BM_ReadAndDecodeOneRecord)/",
                            repetitions=max(3, self.rounds // 2))
        for size, name, floor in zip(sizes, names, floors):
            row = self.row(f"Next, headless, in process, {size // 1000}k", "reading and decoding one record",
                           "<= 3x", "us")
            self.pair_google(row, times, name, floor)
            self.growth.setdefault(size, {})["next"] = median(row.measured)
        if 1000 in sizes and 100000 in sizes:
            row = self.row("Growth: Next at 100k / Next at 1k", "(same run)", "near 1", "us")
            self.pair_google(row, times, names[-1], names[0])

    def journal_rows(self):
        """The session journal written per Next, beside the Next it goes with."""
        repetitions = max(3, self.rounds // 2)
        journal = self.google("bench_journal", "^BM_JournalWritePerNext/1000$", repetitions=repetitions)
        nexts = self.google("bench_client", "^BM_NextToNextQuestion/1000/", repetitions=repetitions)
        row = self.row("Journal write per Next, 1k, half answered", "Next, headless, in process, 1k", "<= 0.1x", "us")
        for m, f in zip(self.values(journal, "BM_JournalWritePerNext/1000"),
                        self.values(nexts, "BM_NextToNextQuestion/1000/manual_time")):
            row.add(m, f)

    def prepare_rows(self):
        times = self.google("bench_prepare", "^(BM_PrepareWithRules|BM_PrepareUseAll|BM_CopyBankFile)$")
        row = self.row("Preparation with 20 rules, 10k", "copy of the bank", "<= 2x", "ms")
        self.pair_google(row, times, "BM_PrepareWithRules", "BM_CopyBankFile")
        row = self.row("Preparation, \"USE ALL\" of 10k", "copy of the bank", "-", "ms")
        self.pair_google(row, times, "BM_PrepareUseAll", "BM_CopyBankFile")

    def record_rows(self):
        times = self.google("bench_records", "^(PlainRead|ReadAndUnscrambleEveryField)$")
        row = self.row("Decoding every field, 10k, in process", "plain read", "<= 3x", "ms")
        self.pair_google(row, times, "ReadAndUnscrambleEveryField", "PlainRead")

    def script_rows(self):
        times = self.google("bench_script", "^(MixedStatementsInOneEvent|PlainAssignmentsInOneEvent)$")
        row = self.row("One event of 10,000 script statements", "10,000 plain assignments", "<= 3x", "ms")
        self.pair_google(row, times, "MixedStatementsInOneEvent", "PlainAssignmentsInOneEvent")

    # -- the classroom under load -------------------------------------------
    def classroom_rows(self, clients=200):
        """N network clients on one student.dat (bench_classroom); one run, its figures as they come."""
        self.say(f"classroom: {clients} network clients")
        program = os.path.join(self.build, "bench/bench_classroom")
        done = subprocess.run([program, "--bin", self.build, "--clients", str(clients)],
                              capture_output=True, text=True)
        figures = json.loads(done.stdout.strip().splitlines()[-1])
        if done.returncode != 0:
            sys.stderr.write(done.stdout + done.stderr)
        self.classroom.append(figures)

    def next_qt_rows(self):
        times = self.google("qt/bench_next_qt", "^(BM_NextUnderQt|BM_StockWidgetsShowNextRecord)/",
                            repetitions=max(3, self.rounds // 2))
        row = self.row("Next -> next question shown, Qt, in process, 1k", "stock Qt widgets showing the next record",
                       "<= 1.2x", "us")
        self.pair_google(row, times, "BM_NextUnderQt/iterations:400/manual_time",
                         "BM_StockWidgetsShowNextRecord/iterations:400/manual_time")

    def html_rows(self):
        times = self.google("qt/bench_html_layout", "^(BM_HtmlLabelLayout|BM_QTextDocumentLayout)$")
        row = self.row("HTML label layout of 20 KB, Qt metrics", "`QTextDocument::setHtml` + layout", "<= 1x", "ms")
        self.pair_google(row, times, "BM_HtmlLabelLayout", "BM_QTextDocumentLayout")

    # -- the table --------------------------------------------------------
    def table(self):
        lines = ["| Measure | Measured | Floor it is paired with | Floor | Ratio | Goal |",
                 "|---|---|---|---|---|---|"]
        for row in self.rows:
            lines.append(f"| {row.measure} | {format_value(median(row.measured), row.unit)} | {row.floor_name} | "
                         f"{format_value(median(row.floors), row.unit)} | {row.ratio():.2f}x | {row.goal} |")
        lines.append("")
        lines.append("| Questions | Bank | Start to first question (Qt) | Peak RSS there | Next (headless) |")
        lines.append("|---|---|---|---|---|")
        for size in sorted(self.growth):
            g = self.growth[size]
            lines.append(f"| {size:,} | {format_value(g.get('bank', float('nan')), 'B')} | "
                         f"{format_value(g.get('start', float('nan')), 's')} | "
                         f"{format_value(g.get('rss', float('nan')), 'B')} | "
                         f"{format_value(g.get('next', float('nan')), 'us')} |")
        if self.classroom:
            lines.append("")
            lines.append("| Network clients on one student.dat | Wall time | One locked update, p50 | p99 | "
                         "Lost or damaged records | Failed clients |")
            lines.append("|---|---|---|---|---|---|")
            for c in self.classroom:
                lines.append(f"| {c['clients']} | {format_value(c['wall_s'], 's')} | "
                             f"{format_value(c['update_p50_us'], 'us')} | {format_value(c['update_p99_us'], 'us')} | "
                             f"{c['damaged']} | {c['failed_clients']} |")
        return "\n".join(lines)


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = ""
    try:
        with open("/proc/meminfo") as info:
            kb = int(info.readline().split()[1])
            memory = f", {kb / 1024 / 1024:.0f} GiB"
    except (OSError, ValueError, IndexError):
        pass
    return f"{cpu}, {os.cpu_count()} cores{memory}, {platform.system()} {platform.release()}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--sizes", default="1000,10000,100000")
    parser.add_argument("--out", help="also write the table to this file")
    parser.add_argument("--only", default="start,kvpack,next,nextqt,journal,prepare,records,html,script,classroom",
                        help="comma-separated groups to run")
    parser.add_argument("--clients", type=int, default=200, help="network clients of the classroom run")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",") if s]
    bench = Bench(args.build, args.rounds, sizes)
    groups = set(args.only.split(","))
    # Each group and the rows it adds, in the order of the table.
    runs = [
        ("start", bench.start_rows),
        ("next", bench.next_rows),
        ("journal", bench.journal_rows),
        ("prepare", bench.prepare_rows),
        ("records", bench.record_rows),
        ("nextqt", bench.next_qt_rows),
        ("html", bench.html_rows),
        ("script", bench.script_rows),
        ("kvpack", lambda: bench.kvpack_rows(10000 if 10000 in sizes else sizes[0])),
        ("classroom", lambda: bench.classroom_rows(args.clients)),
    ]
    for group, run in runs:
        if group in groups:
            run()
    shutil.rmtree(bench.scratch, ignore_errors=True)
    stamp = datetime.now(timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    text = f"Run of {stamp} on {machine()}; medians of {args.rounds} paired runs.\n\n" + bench.table() + "\n"
    print(text)
    if args.out:
        with open(args.out, "w") as out:
            out.write(text)


if __name__ == "__main__":
    main()
