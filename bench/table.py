#!/usr/bin/env python3
"""The performance table of a build folder (default build/release), measured from outside the game.

Every row runs the real binary as a player's machine would (SDL's offscreen video driver where a
window is needed, the audio driver the environment gives) next to bench/bare/bare_first_frame, a bare
SDL2 + OpenGL ES 3 program that opens a window, clears, swaps once and exits:

  first frame        whole-process wall time of `foamlane --frames 1`, median of several runs, over the
                     same median of the bare program
  autoplay speed     game seconds per wall second of `--headless --autoplay N` (start-up included)
  peak RSS           headless autoplay of 10 levels; windowed `--frames 120` against the bare program
  triangles, draws   the protocol's `render` field at the home screen and in a run (the bot playing)
  CPU at home        utime + stime of the plain window loop over 5 s at the home screen, as a share of one
                     core
  allocations        BM_RealRunFrame of the benchmark binary: allocations per steady frame of a real run

Each session gets a fresh data folder. The scripts wait on what the game reports (protocol state, log
lines), never on fixed delays, except the 5 s the CPU share is taken over. Prints one table at the end;
exit 0 whether goals are met or not (1 only when a measurement could not be taken).
"""

import json
import os
import re
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1024 * 1024
FIRST_FRAME_RUNS = 7
AUTOPLAY_RUNS = 3
CPU_SECONDS = 5.0
SESSION_TIMEOUT = 300.0


def offscreen_env():
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    return env


def run_measured(args, env, timeout=SESSION_TIMEOUT):
    """Runs args to the end; (wall seconds, peak RSS bytes, exit code, stderr text)."""
    with tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        proc = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err)
        deadline = start + timeout
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.perf_counter() > deadline:
                proc.kill()
                pid, status, usage = os.wait4(proc.pid, 0)
                break
            time.sleep(0.002)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        err.seek(0)
        text = err.read().decode(errors="replace")
    return wall, usage.ru_maxrss * 1024, proc.returncode, text


class Game:
    """The game under the automation protocol (`--control -`), one JSON line each way."""

    def __init__(self, binary, data_dir, env, headless=False):
        args = [binary, "--control", "-", "--data-dir", data_dir, "--seed", "7"]
        if headless:
            args.append("--headless")
        self.proc = subprocess.Popen(args, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, command, timeout=120.0):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
        line = self.proc.stdout.readline() if ready else ""
        if not line:
            raise RuntimeError(f"no answer to {command}")
        return json.loads(line)

    def state(self):
        return self.send({"cmd": "state"})["state"]

    def wait_for(self, condition, what, step_frames=10, max_frames=60 * 120):
        frames = 0
        while frames <= max_frames:
            state = self.state()
            if condition(state):
                return state
            self.send({"cmd": "frames", "n": step_frames})
            frames += step_frames
        raise RuntimeError(f"the game never reached {what}")

    def button_clickable(self, name):
        buttons = self.send({"cmd": "buttons"}).get("buttons", [])
        return any(b.get("name") == name and b.get("clickable") for b in buttons)

    def close(self):
        try:
            self.send({"cmd": "quit"}, timeout=30.0)
        except (RuntimeError, BrokenPipeError, ValueError):
            pass
        try:
            self.proc.wait(timeout=30.0)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Table:
    def __init__(self):
        self.rows = []
        self.failed_to_measure = False

    def add(self, what, now, reference, goal, verdict):
        self.rows.append((what, now, reference, goal, verdict))
        print(f"  {what}: {now} ({reference}; goal {goal}) {verdict}", flush=True)

    def missing(self, what, goal, why):
        self.failed_to_measure = True
        self.add(what, "not measured", why, goal, "FAIL")

    def print(self):
        header = ("what", "now", "reference", "goal", "")
        widths = [max(len(str(r[i])) for r in self.rows + [header]) for i in range(5)]
        line = "  ".join("-" * w for w in widths)
        print()
        print("Performance table (release build)")
        print(line)
        print("  ".join(str(h).ljust(w) for h, w in zip(header, widths)).rstrip())
        print(line)
        for row in self.rows:
            print("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip())
        print(line)
        passed = sum(1 for r in self.rows if r[4] == "PASS")
        judged = sum(1 for r in self.rows if r[4] in ("PASS", "FAIL"))
        print(f"{passed} of {judged} goals met")
        load = os.getloadavg()
        print(f"load average {load[0]:.1f} / {load[1]:.1f} on {os.cpu_count()} cores at the end: times and the CPU "
              "share are only comparable on a quiet machine")


def verdict(ok):
    return "PASS" if ok else "FAIL"


def first_frame_and_rss(table, game, bare):
    env = offscreen_env()
    game_walls, bare_walls, bare_rss = [], [], []
    for _ in range(FIRST_FRAME_RUNS):
        wall, rss, code, err = run_measured([bare], env)
        if code != 0:
            table.missing("first frame, offscreen (--frames 1)", "<= 1.3x bare", f"bare program failed: {err.strip()}")
            return None
        bare_walls.append(wall)
        bare_rss.append(rss)
        with tempfile.TemporaryDirectory() as data:
            wall, _, code, err = run_measured([game, "--frames", "1", "--data-dir", data], env)
        if code != 0:
            table.missing("first frame, offscreen (--frames 1)", "<= 1.3x bare", f"exit {code}: {err.strip()[-200:]}")
            return None
        game_walls.append(wall)
    g, b = statistics.median(game_walls), statistics.median(bare_walls)
    ratio = g / b
    table.add("first frame, offscreen (--frames 1)", f"{g * 1000:.0f} ms = {ratio:.2f}x",
              f"bare program {b * 1000:.0f} ms", "<= 1.3x bare", verdict(ratio <= 1.3))
    return statistics.median(bare_rss)


def autoplay(table, game):
    env = dict(os.environ)
    rss_10 = None
    for levels, goal in ((1, 500.0), (10, 1000.0)):
        ratios = []
        for _ in range(AUTOPLAY_RUNS):
            with tempfile.TemporaryDirectory() as data:
                args = [game, "--headless", "--autoplay", str(levels), "--seed", "7", "--data-dir", data]
                wall, rss, code, err = run_measured(args, env)
            match = re.search(r"autoplay: won (\d+) levels in (\d+) frames \(([0-9.]+) s of game time\)", err)
            if code != 0 or not match:
                table.missing(f"headless autoplay {levels} level(s), game s / wall s", f">= {goal:.0f}x",
                              f"exit {code}, no summary line")
                break
            ratios.append(float(match.group(3)) / wall)
            if levels == 10:
                rss_10 = max(rss_10 or 0, rss)
        else:
            ratio = statistics.median(ratios)
            label = "1 level" if levels == 1 else f"{levels} levels"
            table.add(f"headless autoplay {label}, game s / wall s", f"{ratio:.0f}x",
                      f"median of {AUTOPLAY_RUNS}, start-up included", f">= {goal:.0f}x", verdict(ratio >= goal))
    if rss_10 is None:
        table.missing("peak RSS headless (autoplay 10)", "<= 30 MiB", "autoplay failed")
        return
    with tempfile.TemporaryDirectory() as data:
        _, rss_1, code, _ = run_measured([game, "--headless", "--frames", "1", "--data-dir", data], env)
    reference = f"--headless --frames 1: {rss_1 / MIB:.1f} MiB" if code == 0 else "-"
    table.add("peak RSS headless (autoplay 10)", f"{rss_10 / MIB:.1f} MiB", reference, "<= 30 MiB",
              verdict(rss_10 <= 30 * MIB))


def windowed_rss(table, game, bare_rss):
    goal = "<= bare + 40 MiB"
    if bare_rss is None:
        table.missing("peak RSS windowed (--frames 120)", goal, "no bare figure")
        return
    with tempfile.TemporaryDirectory() as data:
        _, rss, code, err = run_measured([game, "--frames", "120", "--data-dir", data], offscreen_env())
    if code != 0:
        table.missing("peak RSS windowed (--frames 120)", goal, f"exit {code}: {err.strip()[-200:]}")
        return
    extra = (rss - bare_rss) / MIB
    table.add("peak RSS windowed (--frames 120)", f"{rss / MIB:.1f} MiB (bare + {extra:.1f})",
              f"bare program {bare_rss / MIB:.1f} MiB", goal, verdict(extra <= 40))


def render_figures(table, game):
    goal = "<= 100k triangles"
    with tempfile.TemporaryDirectory() as data:
        session = Game(game, data, offscreen_env())
        try:
            session.wait_for(lambda s: s.get("panel") == "MainPanel" and s.get("gameState") == "InMenu"
                             and session.button_clickable("MainPanel_startButton"), "the home screen")
            session.send({"cmd": "frames", "n": 2})
            home = session.state().get("render")
            if not home:
                raise RuntimeError("no `render` field in the state (a windowed run should report it)")
            table.add("triangles / draws per frame, home screen", f"{home['triangles'] / 1000:.1f}k / {home['drawCalls']}",
                      "3D scene, offscreen window", goal, verdict(home["triangles"] <= 100_000))

            session.send({"cmd": "autoplay", "on": True})
            if session.send({"cmd": "click", "button": "MainPanel_startButton"}).get("ok") is not True:
                raise RuntimeError("the play button could not be clicked")
            session.wait_for(lambda s: s.get("gameState") == "InGame", "the run", step_frames=5)
            # The worst of a few frames along the run.
            worst = None
            for _ in range(4):
                session.send({"cmd": "frames", "n": 15})
                state = session.state()
                if state.get("gameState") != "InGame":
                    break
                render = state.get("render") or {}
                if worst is None or render.get("triangles", 0) > worst["triangles"]:
                    worst = render
            if not worst:
                raise RuntimeError("the run ended before a frame was sampled")
            table.add("triangles / draws per frame, run", f"{worst['triangles'] / 1000:.1f}k / {worst['drawCalls']}",
                      "worst of 4 samples", goal, verdict(worst["triangles"] <= 100_000))
        except (RuntimeError, KeyError, ValueError, BrokenPipeError) as error:
            table.missing("triangles / draws per frame", goal, str(error))
        finally:
            session.close()


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15 of proc(5))


def rasteriser_ticks(pid):
    """CPU ticks of a software GL driver's worker threads (Mesa's llvmpipe names them llvmpipe-N)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/stat") as stat:
                text = stat.read()
        except OSError:
            continue  # the thread ended
        name = text[text.index("(") + 1:text.rindex(")")]
        if name.startswith("llvmpipe"):
            fields = text.rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
    return total


def home_cpu(table, game):
    what, goal = f"CPU at the home screen, window loop, {CPU_SECONDS:.0f} s", "<= 100% (one core)"
    with tempfile.TemporaryDirectory() as data:
        proc = subprocess.Popen([game, "--verbose", "--data-dir", data], env=offscreen_env(),
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            # The home screen's play button turning interactable is logged once the screen is up.
            deadline = time.monotonic() + 120.0
            ready = False
            while time.monotonic() < deadline:
                readable, _, _ = select.select([proc.stderr], [], [], 1.0)
                if not readable:
                    continue
                line = proc.stderr.readline()
                if not line:
                    break
                if "MainPanel_startButton interactable: True" in line:
                    ready = True
                    break
            if not ready:
                table.missing(what, goal, "the home screen never came up")
                return
            # Keep draining the log so the game never blocks on a full pipe.
            tick = os.sysconf("SC_CLK_TCK")
            before, raster_before, started = cpu_ticks(proc.pid), rasteriser_ticks(proc.pid), time.monotonic()
            end = started + CPU_SECONDS
            while time.monotonic() < end:
                readable, _, _ = select.select([proc.stderr], [], [], max(0.0, end - time.monotonic()))
                if readable and not os.read(proc.stderr.fileno(), 65536):
                    break
            seconds = time.monotonic() - started
            raster = (rasteriser_ticks(proc.pid) - raster_before) / tick / seconds
            share = (cpu_ticks(proc.pid) - before) / tick / seconds
            table.add(what, f"{share * 100:.0f}%", "offscreen video driver", goal, verdict(share <= 1.0))
            # With a software GL driver the process also does the GPU's work: its worker threads shade the
            # pixels. What is left runs on the game's own threads (the driver's vertex work included).
            table.add(f"{what}, without the software rasteriser's threads",
                      f"{(share - raster) * 100:.0f}%", f"rasteriser threads {raster * 100:.0f}%", "report", "-")
        finally:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.communicate(timeout=30.0)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.communicate()


def allocations(table, benchmarks):
    what = "allocations per steady run frame"
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        args = [benchmarks, "--benchmark_filter=BM_RealRunFrame|BM_AllocationCounterCoverage",
                f"--benchmark_out={out.name}", "--benchmark_out_format=json"]
        env = offscreen_env()
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        code = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        try:
            results = {b["name"]: b for b in json.load(open(out.name))["benchmarks"]}
        except (ValueError, KeyError):
            results = {}
    coverage = results.get("BM_AllocationCounterCoverage")
    if code != 0 or not coverage or coverage.get("error_occurred"):
        why = coverage.get("error_message", "") if coverage else f"benchmarks exit {code}"
        table.missing(what, "report", f"allocation counter: {why}")
        return
    counted = "malloc, calloc, realloc, new" if coverage.get("covers_c_heap") else "operator new only"
    for name, label in (("BM_RealRunFrame/window:0/iterations:1", "headless"),
                        ("BM_RealRunFrame/window:1/iterations:1", "window, offscreen")):
        result = results.get(name)
        if not result or result.get("error_occurred"):
            table.missing(f"{what}, {label}", "report", result.get("error_message", "missing") if result else "missing")
            continue
        table.add(f"{what}, {label}", f"{result['allocs_per_frame']:.1f}",
                  f"level 1, {result['frames']:.0f} frames; {counted}", "report", "-")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    game = os.path.join(build, "foamlane")
    bare = os.path.join(build, "bench", "bare", "bare_first_frame")
    benchmarks = os.path.join(build, "bench", "benchmarks")
    for path in (game, bare, benchmarks):
        if not os.access(path, os.X_OK):
            print(f"bench/table.py: {path} is missing (make bench builds it)", file=sys.stderr)
            return 1
    table = Table()
    print("Measuring the performance table...", flush=True)
    bare_rss = first_frame_and_rss(table, game, bare)
    autoplay(table, game)
    windowed_rss(table, game, bare_rss)
    render_figures(table, game)
    home_cpu(table, game)
    allocations(table, benchmarks)
    table.print()
    return 1 if table.failed_to_measure else 0


if __name__ == "__main__":
    sys.exit(main())
