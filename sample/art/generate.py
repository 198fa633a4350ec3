#!/usr/bin/env python3
"""Makes the sample's models, pictures and sounds, in folders that mirror those of ../content."""

import argparse
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import hero
import sounds
import sprites
import valley

MAKERS = {
    "valley": valley.generate,
    "hero": hero.generate,
    "sprites": sprites.generate_interface,
    "effects": sprites.generate_effects,
    "sound": sounds.generate,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out", type=Path, help="the folder to write into")
    out = parser.parse_args().out

    with ProcessPoolExecutor(len(MAKERS)) as pool:
        jobs = []
        for name, make in MAKERS.items():
            (out / name).mkdir(parents=True, exist_ok=True)
            jobs.append(pool.submit(make, out / name))
        for job in jobs:
            job.result()


if __name__ == "__main__":
    main()
