#!/usr/bin/env python3
"""Plays the whole game as a new player, from an empty data folder to the last podium of the third world, with
touches and keys only, and prints the game time at each milestone. Exits non-zero if it does not finish.

    playthrough.py [--fps N] [--hours H] [--until world_0N] [--data-dir D]
"""
import argparse
import json
import os
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from autoplayer import Runner  # noqa: E402
from playtest import Game  # noqa: E402


def clock(seconds):
    return "%d:%02d:%02d" % (seconds // 3600, seconds % 3600 // 60, seconds % 60)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=os.environ.get("CLACKRUN_PLAYTEST", os.path.join(
        os.path.dirname(__file__), "..", "..", "build", "release", "bin", "clackrun-playtest")))
    parser.add_argument("--fps", type=int, default=20)
    parser.add_argument("--hours", type=float, default=6.0, help="game hours before giving up")
    parser.add_argument("--until", default="world_03", help="the world whose last podium ends the run")
    parser.add_argument("--data-dir", default=None)
    parser.add_argument("--quiet", action="store_true", help="milestones only")
    parser.add_argument("--record", default=None,
                        help="write the save as each stage's first winning run began to this JSON file")
    args = parser.parse_args()

    # A stop from outside ends the run as a failed one, and the saves recorded so far are still written.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="clackrun-playthrough-")
    game = Game(args.binary, "--fps", str(args.fps), "--seed", "1", data_dir=data_dir)
    started = time.time()

    def milestone(name, at):
        print("%s  %-28s (%.0f s real)" % (clock(at), name, time.time() - started), flush=True)

    def log(text):
        if not args.quiet:
            print("          " + text, flush=True)

    record = {} if args.record else None
    runner = Runner(game, log=log, milestone=milestone, record=record)
    try:
        finished = runner.play(until_world=args.until, hours=args.hours)
    except AssertionError as fault:
        print("stopped: %s" % fault, flush=True)
        finished = False
    finally:
        game.close()
        if args.record:
            with open(args.record, "w") as f:
                json.dump(record, f, indent=1, sort_keys=True)
    print("finished" if finished else "did not finish", "in", clock(runner.pilot.state["gameTime"]),
          "of game time; data in", data_dir)
    return 0 if finished else 1


if __name__ == "__main__":
    sys.exit(main())
