#!/usr/bin/env python3
"""Writes the commands of scripts/check-syntax from a compile database: each source compiled on
its own for syntax only, with exactly the flags of its build but no unity batch to lend it a
forgotten include.

Library headers take most of a file's parse time (the JSON header alone about 1.7 s of 2.7),
and most sources reach them through our own headers. A source gets a precompiled header of
library headers that its own includes reach (the JSON library, fmt, GLM, the standard library;
for tests and programs GoogleTest, Google Benchmark and CLI11), shared by the sources with the
same flags, instead of parsing them itself: it sees no declaration it would not see anyway.
Sources for which no such header is worth building compile plain.

Usage: syntax_commands.py DATABASE HEADERS_FOLDER PRECOMPILE_OUT CHECK_OUT [REGEX]
PRECOMPILE_OUT gets the commands that build the precompiled headers (run them first),
CHECK_OUT one syntax check a line."""
import json
import os
import re
import shlex
import sys

# Library headers worth precompiling, with their rough parse times in seconds; each standard
# header (a name without a folder or an extension) counts as STANDARD_HEADER_COST. <cassert>
# stays out: what it defines depends on NDEBUG where it is included.
HEAVY_HEADERS = {"nlohmann/json.hpp": 1.7, "fmt/format.h": 0.6, "glm/glm.hpp": 0.3, "glm/gtc/quaternion.hpp": 0.05,
                 "gtest/gtest.h": 0.5, "gmock/gmock.h": 0.8, "benchmark/benchmark.h": 0.3, "CLI/CLI.hpp": 1.0}
STANDARD_HEADER_COST = 0.05
# A precompiled header costs about one source's parse to build.
FEWEST_SOURCES_PER_HEADER = 6
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)


class IncludeGraph:
    """Which library headers a file reaches through the project's own headers."""

    def __init__(self, roots):
        self.roots = roots
        self.reached = {}

    def libraries_of(self, path):
        if path not in self.reached:
            self.reached[path] = set()  # cuts include cycles
            self.reached[path] = self._walk(path)
        return self.reached[path]

    def _walk(self, path):
        found = set()
        with open(path, encoding="utf-8", errors="replace") as file:
            names = INCLUDE.findall(file.read())
        for name in names:
            own = self._resolve(name, os.path.dirname(path))
            if own:
                found |= self.libraries_of(own)
            else:
                found.add(name)
        return found

    def _resolve(self, name, folder):
        for base in [folder, *self.roots]:
            candidate = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(candidate):
                return candidate
        return None


def split_command(entry):
    """The compiler and flags of an entry, without its source, output and dependency file."""
    words, kept, skip = shlex.split(entry["command"]), [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-c", "-MF", "-MT"):
            skip = True
        elif word != "-MD":
            kept.append(word)
    return kept


def signature(flags):
    """The flags that a precompiled header must share with its users (include folders aside)."""
    return tuple(flag for flag in flags if not flag.startswith(("-I", "-isystem")))


def precompilable(libraries):
    return frozenset(name for name in libraries
                     if name in HEAVY_HEADERS or ("/" not in name and "." not in name and name != "cassert"))


def cost(libraries):
    return sum(HEAVY_HEADERS.get(name, STANDARD_HEADER_COST) for name in libraries)


def choose_headers(planned):
    """The sets of library headers shared by enough sources of the same flags to precompile,
    each with the first of those sources (whose flags and folders build the header)."""
    sources = {}
    for entry, flags, libraries in planned:
        # Its own set, and as a fallback shared more widely, the heavy libraries alone.
        for candidate in {libraries, libraries & frozenset(HEAVY_HEADERS)}:
            if candidate:
                sources.setdefault((signature(flags), candidate), []).append((entry, flags))
    return {key: users[0] for key, users in sources.items() if len(users) >= FEWEST_SOURCES_PER_HEADER}


def best_header(chosen, flags_signature, libraries):
    """The precompiled set that saves a source the most parsing without lending it any header
    it does not reach itself."""
    fitting = [key for key in chosen if key[0] == flags_signature and key[1] <= libraries]
    return max(fitting, key=lambda key: cost(key[1]), default=None)


def main():
    database, headers, precompile_out, check_out = sys.argv[1:5]
    headers = os.path.abspath(headers)
    pattern = re.compile(sys.argv[5]) if len(sys.argv) > 5 and sys.argv[5] else None
    with open(database) as file:
        entries = [entry for entry in json.load(file) if not pattern or pattern.search(entry["file"])]
    project = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    graph = IncludeGraph([project])

    planned = [(entry, split_command(entry), precompilable(graph.libraries_of(entry["file"]))) for entry in entries]
    chosen = choose_headers(planned)
    os.makedirs(headers, exist_ok=True)
    header_files, precompile = {}, []
    for number, (key, (entry, flags)) in enumerate(sorted(chosen.items(), key=lambda item: sorted(item[0][1]))):
        header = os.path.join(headers, f"libraries-{number}.h")
        with open(header, "w") as file:
            file.write("".join(f"#include <{name}>\n" for name in sorted(key[1])))
        header_files[key] = header
        command = shlex.join([*flags, "-x", "c++-header", header, "-o", header + ".gch"])
        precompile.append(f"cd {shlex.quote(entry['directory'])} && {command}")

    checks = []
    for entry, flags, libraries in planned:
        header = header_files.get(best_header(chosen, signature(flags), libraries))
        forced = ["-include", header] if header else []
        command = shlex.join([*flags, *forced, "-fsyntax-only", "-c", entry["file"]])
        checks.append(f"cd {shlex.quote(entry['directory'])} && {command}")

    with open(precompile_out, "w") as file:
        file.write("".join(line + "\n" for line in precompile))
    with open(check_out, "w") as file:
        file.write("".join(line + "\n" for line in checks))


if __name__ == "__main__":
    main()
