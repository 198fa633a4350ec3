#!/usr/bin/env python3
"""Checks what the compiler cannot: the order of the folders, and what stands inside a co_await expression."""
import re
import sys
from pathlib import Path

FOLDERS = [line for line in Path("cmake/Folders.txt").read_text().splitlines() if line and not line.startswith("#")]
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">\n]+)[">]', re.M)
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])\'', re.S)


def rank(path):
    return next((index for index, folder in enumerate(FOLDERS) if path.startswith(folder + "/")), None)


def layering_faults(path, text):
    own = rank(path.relative_to("src").as_posix())
    if own is None:
        yield 0, "its folder is not listed in cmake/Folders.txt"
        return
    for found in INCLUDE.finditer(text):
        other = rank(found[2])
        if other is None:
            # Angle brackets reach src/ too, since it is on the include path, but other such headers are the system's.
            if found[1] == '"':
                yield found.start(), f'"{found[2]}" is not a path from src/'
        elif other > own:
            yield found.start(), f"{FOLDERS[own]} must not include the later folder {FOLDERS[other]}"


def await_faults(text):
    """GCC 12 destroys twice a lambda or braced record that is built inside a co_await expression."""
    code = COMMENT_OR_TEXT.sub(lambda found: re.sub(r"[^\n]", " ", found[0]), text)
    for found in re.finditer(r"(?<!operator )\bco_await\b[^;{]*\{", code):
        if found[0].count("(") >= found[0].count(")"):
            yield found.start(), "bind the lambda or braced value to a named local before co_await"


def main():
    failed = False
    for root in ("src", "tools", "tests", "bench"):
        for path in sorted(Path(root).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text()
            faults = list(await_faults(text)) if "co_await" in text else []
            if root == "src":
                faults += layering_faults(path, text)
            for offset, message in faults:
                print(f"{path}:{text.count(chr(10), 0, offset) + 1}: error: {message}")
                failed = True
    return failed


if __name__ == "__main__":
    sys.exit(main())
