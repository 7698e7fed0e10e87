#!/usr/bin/env python3
"""Mutation run: plants small faults, one at a time, in the modules listed in modules.txt, builds
each, runs the whole suite, and reports which faults no test caught.

The faults are made on the code itself, never from a hand-kept list: comparisons and boolean
operators flipped, conditions negated, a "!" dropped, a call, assignment, check or return dropped,
a number one off. C++ sources and the shell scripts of the install are understood. Faults named in
equivalent.txt (by the id this tool prints) change nothing a user could see; they are not run.

    tools/mutation/mutate.py                      a sample of 40 faults over every listed module
    tools/mutation/mutate.py --sample 200 --seed 7
    tools/mutation/mutate.py --modules core/bin.cpp platform/   only modules whose path has these
    tools/mutation/mutate.py --all                every fault of the chosen modules
    tools/mutation/mutate.py --only ID...         these faults (for example the last survivors)
    tools/mutation/mutate.py --list               the faults, without building anything
    tools/mutation/mutate.py --self-test           checks the fault maker itself, in a second

The run works on a copy of the source tree in build-mutation/ (its own build folder), so the work
tree is never changed; each fault is built there with at most --jobs parallel jobs (4) and the
suite is run with a time limit per run. The survivors' ids are written to
build-mutation/survivors.txt.
"""

import argparse
import dataclasses
import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent


@dataclass(frozen=True)
class Mutant:
    path: str  # relative to the repository
    line: int  # 1-based line where the change starts
    op: str
    start: int  # offsets of the replaced text in the file
    end: int
    replacement: str
    before: str  # the changed lines as they were, blanks collapsed
    after: str  # the same lines with the fault
    repeat: int = 0  # how many faults before it in the file have the same lines, operator and change

    @property
    def id(self):
        key = "\0".join((self.path, self.op, self.before, self.after, str(self.repeat)))
        return hashlib.sha1(key.encode()).hexdigest()[:10]

    def apply(self, text):
        return text[: self.start] + self.replacement + text[self.end :]

    def describe(self):
        return f"{self.path}:{self.line} [{self.op}] {self.before}  ->  {self.after}"


def collapse(text):
    return " ".join(text.split())


def make_mutant(path, text, op, start, end, replacement):
    first = text.rfind("\n", 0, start) + 1
    last = text.find("\n", end)
    last = len(text) if last < 0 else last
    before = collapse(text[first:last])
    after = collapse(text[first:start] + replacement + text[end:last])
    return Mutant(path, text.count("\n", 0, start) + 1, op, start, end, replacement, before, after)


# ---------------------------------------------------------------------------------------------
# C++


def mask_cpp(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    (newlines kept), so that offsets found in it are offsets in the text."""
    out = list(text)
    n = len(text)

    def blank(a, b):
        for k in range(a, min(b, n)):
            if out[k] != "\n":
                out[k] = " "

    raw = re.compile(r'(?:u8|u|U|L)?R"([^()\\ \n]{0,16})\(')
    i = 0
    line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if line_start and c == "#":
            e = i
            while True:
                e = text.find("\n", e)
                if e < 0:
                    e = n
                    break
                if text[e - 1] == "\\":
                    e += 1
                    continue
                break
            blank(i, e)
            i = e
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            e = text.find("\n", i)
            e = n if e < 0 else e
            blank(i, e)
            i = e
            continue
        if text.startswith("/*", i):
            e = text.find("*/", i + 2)
            e = n if e < 0 else e + 2
            blank(i, e)
            i = e
            continue
        if c in "uULR" and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = raw.match(text, i)
            if m:
                close = ")" + m.group(1) + '"'
                e = text.find(close, m.end())
                e = n if e < 0 else e + len(close)
                blank(i, e)
                i = e
                continue
        if c == "'" and i > 0 and text[i - 1].isalnum():
            # A digit separator (1'000) when the token it stands in starts with a digit.
            k = i - 1
            while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
                k -= 1
            if text[k].isdigit():
                i += 1
                continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i, j + 1)
            i = j + 1
            continue
        i += 1
    return "".join(out)


def matching_paren(masked, open_at):
    depth = 0
    for k in range(open_at, len(masked)):
        ch = masked[k]
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
            if depth == 0:
                return k
        elif ch in ";{}" and depth <= 1 and ch != "{":
            # A condition never holds a statement end; a lambda's braces may stand inside.
            if ch == ";":
                return -1
    return -1


TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|->|&&|\|\||[-+*/%&|^<>=!]=|<<|>>|\+\+|--|\S")
CONTROL = {"if", "for", "while", "switch", "catch"}
CALL = re.compile(r"^(\(void\)\s*)?(::)?[A-Za-z_][\w:]*(\s*(\.|->)\s*[A-Za-z_]\w*|\[[^\]]*\])*\s*(<[^;()]*>)?\s*\(")
ASSIGNMENT = re.compile(
    r"^[*&]?[A-Za-z_][\w:]*((\.|->)[A-Za-z_]\w*|\[[^\]]*\])*\s*([-+*/|&^%]|<<|>>)?=(?!=)\s")
STEP = re.compile(r"^(\+\+|--)[\w*(]|^[\w.\->\[\]]+(\+\+|--)\s*;$")


def cpp_statements(masked):
    """The simple statements of the code: (start, end, guarded) with `end` just past the ";" and
    `guarded` when the statement is the whole body of an if, else, for or while."""

    def frame(expression=False):
        return {"parens": 0, "start": None, "expect": True, "guarded": False, "this_guarded": False,
                "headers": [], "label": False, "expression": expression}

    frames = [frame()]
    result = []
    prev = ""
    for m in TOKEN.finditer(masked):
        tok = m.group()
        f = frames[-1]
        if f["expect"] and f["parens"] == 0 and tok not in ("{", "}", ";"):
            f["expect"] = False
            f["start"] = None
            if tok in CONTROL:
                f["headers"].append(0)
            elif tok in ("else", "do", "try"):
                f["expect"] = True
                f["guarded"] = True
            elif tok in ("case", "default", "public", "private", "protected"):
                f["label"] = True
            else:
                f["start"] = m.start()
                f["this_guarded"] = f["guarded"]
            if tok not in ("else", "do", "try"):
                f["guarded"] = False
        if tok == "(":
            f["parens"] += 1
            if f["headers"] and f["headers"][-1] == 0:
                f["headers"][-1] = f["parens"]
        elif tok == ")":
            if f["headers"] and f["headers"][-1] == f["parens"]:
                f["headers"].pop()
                f["expect"] = True
                f["guarded"] = True
            f["parens"] = max(0, f["parens"] - 1)
        elif tok == ":" and f["label"] and f["parens"] == 0:
            f["label"] = False
            f["expect"] = True
        elif tok == ";" and f["parens"] == 0:
            if f["start"] is not None:
                result.append((f["start"], m.end(), f["this_guarded"]))
            f["start"] = None
            f["expect"] = True
            f["guarded"] = False
        elif tok == "{":
            # A lambda or a braced value inside a statement, or a block of statements.
            if f["parens"] > 0 or prev in ("=", ",", "(", "[", "]", "return", "?"):
                expression = True
            elif f["start"] is not None:
                text = masked[f["start"] : m.start()]
                expression = " = " in text or text.lstrip().startswith("return")
            else:
                expression = False
            if not expression:
                f["start"] = None
                f["guarded"] = False
            frames.append(frame(expression))
        elif tok == "}" and len(frames) > 1:
            closed = frames.pop()
            if not closed["expression"]:
                f = frames[-1]
                f["start"] = None
                f["expect"] = True
                f["guarded"] = False
        prev = tok
    return result


def cpp_mutants(path, text, ranges=None):
    masked = mask_cpp(text)
    found = []

    def inside(offset):
        return ranges is None or any(a <= offset < b for a, b in ranges)

    def add(op, start, end, replacement):
        if inside(start):
            found.append(make_mutant(path, text, op, start, end, replacement))

    flips = {"==": "!=", "!=": "==", "<": "<=", "<=": "<", ">": ">=", ">=": ">"}
    for m in re.finditer(r"(?<=\s)(==|!=|<=|>=|<|>)(?=\s)", masked):
        add("cmp", m.start(), m.end(), flips[m.group()])
    for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", masked):
        add("logic", m.start(), m.end(), "||" if m.group() == "&&" else "&&")
    for m in re.finditer(r"\b(true|false)\b", masked):
        add("bool", m.start(), m.end(), "false" if m.group() == "true" else "true")
    for m in re.finditer(r"(?<![!=<>])!(?!=)", masked):
        add("not", m.start(), m.end(), "")
    for m in re.finditer(r"\b(if|while)\s*\(", masked):
        if re.match(r"\s*constexpr\b", masked[m.end():]):
            continue
        close = matching_paren(masked, m.end() - 1)
        if close > m.end():
            inner = text[m.end():close]
            add("negate", m.end(), close, "!(" + inner + ")")
    for m in re.finditer(r"(?<![\w.'])(\d+)([uUlL]{0,3})(?![\w.'])", masked):
        digits = m.group(1)
        if len(digits) > 1 and digits.startswith("0"):
            continue
        value = int(digits)
        add("number", m.start(1), m.end(1), str(value + 1))
        if value > 0:
            add("number", m.start(1), m.end(1), str(value - 1))
    for start, end, guarded in cpp_statements(masked):
        body = collapse(masked[start:end])
        line_start = text.rfind("\n", 0, start) + 1
        indent = start - line_start
        if text[line_start:start].strip():
            continue  # not the first on its line: part of a one-line lambda or block
        if body.startswith("return"):
            if guarded or indent >= 8:
                add("return", start, end, "{}")
        elif body in ("break;", "continue;"):
            add("drop", start, end, "{}")
        elif CALL.match(body) or ASSIGNMENT.match(body) or STEP.match(body):
            # Keeps the lines, so the rest of the file stays where it was.
            add("drop", start, end, "{}" + "\n" * text.count("\n", start, end))
    return found


def cpp_function_ranges(text, names):
    """Offsets of the bodies of the functions named (definitions only, any class)."""
    masked = mask_cpp(text)
    ranges = []
    for name in names:
        for m in re.finditer(r"(?m)^([ \t]*)([\w:<>,*& \t]*?[\s*&:])?" + re.escape(name) + r"\s*\(", masked):
            prefix = m.group(2) or ""
            if "(" in prefix or re.search(r"\b(return|if|while|for|else)\b", prefix):
                continue
            close = matching_paren(masked, m.end() - 1)
            if close < 0:
                continue
            k = close + 1
            while k < len(masked) and masked[k] not in "{;":
                k += 1
            if k >= len(masked) or masked[k] != "{":
                continue
            depth = 0
            for e in range(k, len(masked)):
                if masked[e] == "{":
                    depth += 1
                elif masked[e] == "}":
                    depth -= 1
                    if depth == 0:
                        ranges.append((m.start(), e + 1))
                        break
    return ranges


# ---------------------------------------------------------------------------------------------
# Shell


def mask_shell(text):
    """The script with comments, quoted strings and here-document bodies blanked."""
    lines = text.split("\n")
    out = []
    heredoc = None
    for line in lines:
        if heredoc is not None:
            out.append(" " * len(line))
            if (line.strip() if heredoc[1] else line) == heredoc[0]:
                heredoc = None
            continue
        chars = list(line)
        i = 0
        while i < len(line):
            c = line[i]
            if c == "\\":
                i += 2
                continue
            if c == "#" and (i == 0 or line[i - 1] in " \t;"):
                for k in range(i, len(line)):
                    chars[k] = " "
                break
            if c in "'\"":
                # The quotes stay, so that what stands around a string is still seen.
                j = i + 1
                while j < len(line) and line[j] != c:
                    j += 2 if (c == '"' and line[j] == "\\") else 1
                for k in range(i + 1, min(j, len(line))):
                    chars[k] = " "
                i = j + 1
                continue
            i += 1
        masked = "".join(chars)
        m = re.search(r"<<(-?)\s*['\"]?(\w+)['\"]?", line)
        if m and "<<" in masked:
            heredoc = (m.group(2), m.group(1) == "-")
        out.append(masked)
    return "\n".join(out)


def says(command):
    """Whether a command only prints a message (to the terminal, not into a file)."""
    return re.match(r"(echo|printf)(\s|$)", command) is not None and re.search(r">>?\s*[^&\s]", command) is None


SHELL_KEYWORDS = re.compile(
    r"^(if|then|else|elif|fi|for|while|until|do|done|case|esac|function|local|set|source|\.|\{|\}|;;|\(|\))(\s|$)")


def shell_mutants(path, text):
    masked = mask_shell(text)
    found = []

    def add(op, start, end, replacement):
        found.append(make_mutant(path, text, op, start, end, replacement))

    for m in re.finditer(r"(?:(?<=\s)|(?<=^))!(?=\s)", masked, re.M):
        add("not", m.start(), m.end() + 1, "")
    for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", masked):
        add("logic", m.start(), m.end(), "||" if m.group() == "&&" else "&&")
    for m in re.finditer(r"(?<![\w$])\[\[? (?!!)", masked):
        add("negate", m.end(), m.end(), "! ")
    flips = {"=": "!=", "==": "!=", "!=": "=", "-eq": "-ne", "-ne": "-eq", "-gt": "-ge", "-ge": "-gt",
             "-lt": "-le", "-le": "-lt"}
    for m in re.finditer(r"(?<=\s)(==|!=|=|-eq|-ne|-gt|-ge|-lt|-le)(?=\s)", masked):
        add("cmp", m.start(), m.end(), flips[m.group()])
    for m in re.finditer(r"(?<![\w-])(yes|no)(?![\w-])", masked):
        add("bool", m.start(), m.end(), "no" if m.group() == "yes" else "yes")
    for m in re.finditer(r"\bexit (\d+)", masked):
        add("exit", m.start(1), m.end(1), "1" if m.group(1) == "0" else "0")
    offset = 0
    in_case = 0
    continued = False
    for line, mline in zip(text.split("\n"), masked.split("\n")):
        body = mline.strip()
        begins = offset + len(line) - len(line.lstrip())
        complete = not continued
        continued = bool(re.search(r"(\\|\||&&)$", body))
        opens = re.search(r"(\bdo|\bthen|\bin|\{|\()$", body)
        if re.match(r"case\s", body):
            in_case += 1
        if re.match(r"esac\b", body):
            in_case -= 1
        arm = in_case > 0 and re.match(r"[^()\s][^()]*\)", body)
        if (body and complete and not continued and not opens and not arm and not SHELL_KEYWORDS.match(body)
                and not re.match(r"[\w-]+\(\)", body) and "<<" not in body and not says(body)):
            add("drop", begins, offset + len(line.rstrip()), ":")
        offset += len(line) + 1
    return found


# ---------------------------------------------------------------------------------------------
# Modules and equivalents


def read_modules(path=HERE / "modules.txt"):
    """(path, [function names]) for each line of the list; "#" starts a comment."""
    modules = []
    for line in path.read_text().splitlines():
        words = line.split("#", 1)[0].split()
        if words:
            modules.append((words[0], words[1:]))
    return modules


def read_equivalents(path=HERE / "equivalent.txt"):
    ids = {}
    if path.exists():
        for line in path.read_text().splitlines():
            words = line.split(None, 1)
            if words and not words[0].startswith("#"):
                ids[words[0]] = words[1] if len(words) > 1 else ""
    return ids


def mutants_of(module, functions, root=REPO):
    return mutants_of_text(module, (root / module).read_text(), functions)


def mutants_of_text(module, text, functions=()):
    if module.endswith(".sh"):
        found = shell_mutants(module, text)
    else:
        found = cpp_mutants(module, text, cpp_function_ranges(text, functions) if functions else None)
    unique = {}
    seen = {}
    for mutant in sorted(found, key=lambda m: (m.start, m.op, m.after)):
        result = mutant.apply(text)
        if result != text and result not in unique:
            key = (mutant.op, mutant.before, mutant.after)
            unique[result] = dataclasses.replace(mutant, repeat=seen.get(key, 0))
            seen[key] = seen.get(key, 0) + 1
    return list(unique.values())


# ---------------------------------------------------------------------------------------------
# Running


def run(command, timeout, cwd=None, quiet=True):
    """Return code (None when the time ran out) and the seconds taken; the whole process group
    is stopped at the time limit."""
    began = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, start_new_session=True,
                               stdout=subprocess.DEVNULL if quiet else None,
                               stderr=subprocess.DEVNULL if quiet else None)
    try:
        code = process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        code = None
    except BaseException:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        raise
    if code is None:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    return code, time.monotonic() - began


def sync_copy(source, copy):
    """Makes `copy` hold the work tree's files (those git tracks or would track), writing only the
    files that differ, so that the build there rebuilds only what changed."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            cwd=source, check=True, capture_output=True).stdout.decode().split("\0")
    wanted = set()
    for name in filter(None, listed):
        src = source / name
        if not src.exists() or src.is_dir():
            continue
        wanted.add(name)
        dst = copy / name
        data = src.read_bytes()
        if not dst.exists() or dst.read_bytes() != data:
            dst.parent.mkdir(parents=True, exist_ok=True)
            dst.write_bytes(data)
            shutil.copymode(src, dst)
    for dst in copy.rglob("*"):
        if dst.is_file() and str(dst.relative_to(copy)) not in wanted:
            dst.unlink()


def first_tests(module, root=REPO):
    """A ctest name pattern of the tests of `module`: the suites of the test files that include its
    header, or name the script. They run first, so that most faults are caught in seconds."""
    path = Path(module)
    mark = f'#include "{path.stem}.h"' if path.suffix in (".cpp", ".h") else path.name
    suites = set()
    for test in sorted((root / "tests").rglob("*.cpp")):
        text = test.read_text(errors="replace")
        if mark in text:
            suites.update(re.findall(r"^TEST(?:_F|_P)?\(\s*(\w+)\s*,", text, re.M))
    return "^(" + "|".join(sorted(suites)) + ")\\." if suites else None


def failed_tests(build):
    log = build / "Testing" / "Temporary" / "LastTestsFailed.log"
    if not log.exists():
        return []
    return [line.split(":", 1)[-1] for line in log.read_text().split()]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sample", type=int, default=40, help="how many faults to run (default 40)")
    parser.add_argument("--seed", type=int, default=1, help="the seed of the sample (default 1)")
    parser.add_argument("--all", action="store_true", help="every fault of the chosen modules")
    parser.add_argument("--modules", nargs="+", help="only the listed modules whose path contains one of these")
    parser.add_argument("--only", nargs="+", metavar="ID", help="only these faults")
    parser.add_argument("--list", action="store_true", help="print the faults and stop")
    parser.add_argument("--jobs", type=int, default=4, help="parallel build and test jobs (default 4)")
    parser.add_argument("--timeout", type=int, help="seconds a suite run may take (default: three times the clean run's, "
                                                    "and a minute)")
    parser.add_argument("--build-dir", default=str(REPO / "build-mutation"), help="its own build folder")
    parser.add_argument("--self-test", action="store_true", help="test the fault maker and stop")
    args = parser.parse_args(argv)

    if args.self_test:
        result = unittest.TextTestRunner(verbosity=1).run(unittest.defaultTestLoader.loadTestsFromTestCase(SelfTest))
        return 0 if result.wasSuccessful() else 1

    modules = read_modules()
    if args.modules:
        modules = [(m, f) for m, f in modules if any(part in m for part in args.modules)]
        if not modules:
            sys.exit("mutate.py: no listed module matches " + " ".join(args.modules))
    equivalents = read_equivalents()
    pool = []
    named = 0
    for module, functions in modules:
        for mutant in mutants_of(module, functions):
            if mutant.id in equivalents:
                named += 1
            else:
                pool.append(mutant)
    if args.only:
        wanted = set(args.only)
        pool = [m for m in pool if m.id in wanted]
        missing = wanted - {m.id for m in pool}
        if missing:
            print("not among the faults (the code changed, or named equivalent):", " ".join(sorted(missing)))
    if args.list:
        for mutant in pool:
            print(mutant.id, mutant.describe())
        counts = {}
        for mutant in pool:
            counts[mutant.path] = counts.get(mutant.path, 0) + 1
        for module, count in counts.items():
            print(f"{count:5} {module}")
        print(f"{len(pool):5} faults, {named} more named equivalent")
        return 0
    chosen = pool if (args.all or args.only) else random.Random(args.seed).sample(pool, min(args.sample, len(pool)))

    root = Path(args.build_dir).resolve()
    copy, build = root / "src", root / "build"
    copy.mkdir(parents=True, exist_ok=True)
    sync_copy(REPO, copy)
    if not (build / "CMakeCache.txt").exists():
        # Optimised as the suite is usually built, but without debug information and linked by lld:
        # every fault relinks most test programs.
        linker = ["-fuse-ld=lld"] if shutil.which("ld.lld") else []
        subprocess.run(["cmake", "-S", str(copy), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Mutation",
                        "-DCMAKE_CXX_FLAGS_MUTATION=-O1 -DNDEBUG", "-DZUBO_BUILD_TESTS=ON",
                        "-DZUBO_BUILD_BENCHMARKS=OFF"] +
                       [f"-DCMAKE_{kind}_LINKER_FLAGS={' '.join(linker)}" for kind in ("EXE", "SHARED", "MODULE")],
                       check=True, stdout=subprocess.DEVNULL)
    build_command = ["cmake", "--build", str(build), "-j", str(args.jobs)]
    print(f"Building the unchanged source in {build} ...", flush=True)
    if run(build_command, None, quiet=False)[0] != 0:
        sys.exit("mutate.py: the unchanged source does not build")
    suite = ["ctest", "--test-dir", str(build), "-j", str(args.jobs), "--stop-on-failure", "-Q"]
    code, clean = run(suite + ["--timeout", "600"], None)
    if code != 0:
        sys.exit("mutate.py: the suite fails on the unchanged source: " + " ".join(failed_tests(build)))
    limit = args.timeout or int(3 * clean + 60)
    print(f"The suite took {clean:.0f} s; each run may take {limit} s. {len(chosen)} faults of {len(pool)} "
          f"({named} named equivalent, not run).", flush=True)

    killed, survived, unbuilt = [], [], []
    try:
        for number, mutant in enumerate(chosen, 1):
            began = time.monotonic()
            target = copy / mutant.path
            original = target.read_text()
            target.write_text(mutant.apply(original))
            try:
                built, build_seconds = run(build_command, 900)
                if built != 0:
                    unbuilt.append(mutant)
                    verdict = "no build"
                else:
                    first = first_tests(mutant.path, copy)
                    code = 0
                    if first:
                        code, seconds = run(suite + ["--timeout", str(limit), "-R", first], limit)
                    if code == 0:
                        code, seconds = run(suite + ["--timeout", str(limit)] + (["-E", first] if first else []), limit)
                    if code == 0:
                        survived.append(mutant)
                        verdict = "SURVIVED"
                    else:
                        killed.append(mutant)
                        verdict = "killed by " + (" ".join(failed_tests(build)[:2]) if code else "the time limit")
            finally:
                target.write_text(original)
            print(f"[{number}/{len(chosen)}] {verdict} ({time.monotonic() - began:.0f} s): {mutant.describe()}  "
                  f"({mutant.id})", flush=True)
    except KeyboardInterrupt:
        print("Stopped.")
    finally:
        run(build_command, None)

    ran = len(killed) + len(survived)
    print()
    for mutant in survived:
        print(f"survived {mutant.id}  {mutant.describe()}")
    (root / "survivors.txt").write_text("".join(m.id + "\n" for m in survived))
    score = 100.0 * len(killed) / ran if ran else 100.0
    print(f"\nScore {score:.1f}%: {len(killed)} of {ran} faults caught, {len(survived)} survived, "
          f"{len(unbuilt)} did not build; {len(chosen)} run of {len(pool)} faults "
          f"({'all' if args.all or args.only else f'sample {args.sample}, seed {args.seed}'}); "
          f"{named} named equivalent in equivalent.txt.")
    return 0


# ---------------------------------------------------------------------------------------------
# Self-test of the fault maker


class SelfTest(unittest.TestCase):
    CPP = r'''#include "x.h" // a < b
namespace {
bool check(int a, int b)
{
    const char* s = "a == b && !c"; // x != y
    QString r = R"(if (a < b) return;)";
    if (a < b && !ready(a))
        return false;
    for (int i = 0; i < 10; ++i) {
        total += i;
        notify(i, [&](int k) { return k > 0; });
        if (i == 3) {
            cleanup();
            return true;
        }
    }
    Foo foo(a);
    x.y->z(1);
    *code = 0;
    return a >= b || c == '\n';
}
} // namespace
'''

    def mutants(self, text=None, ranges=None):
        return cpp_mutants("x.cpp", text or self.CPP, ranges)

    def after(self, op):
        return sorted(m.after for m in self.mutants() if m.op == op)

    def test_comments_strings_and_directives_are_never_changed(self):
        for m in self.mutants():
            changed = self.CPP[m.start:m.end]
            line = self.CPP.splitlines()[m.line - 1]
            self.assertFalse(line.startswith("#"), m.describe())
            self.assertNotIn('"', changed, m.describe())
            self.assertNotIn("//", changed, m.describe())

    def test_each_operator_finds_its_faults(self):
        self.assertIn("if (a <= b && !ready(a))", self.after("cmp"))
        self.assertIn("return a > b || c == '\\n';", self.after("cmp"))
        self.assertIn("return a >= b || c != '\\n';", self.after("cmp"))
        self.assertIn("if (a < b || !ready(a))", self.after("logic"))
        self.assertIn("if (a < b && ready(a))", self.after("not"))
        self.assertIn("if (!(a < b && !ready(a)))", self.after("negate"))
        self.assertIn("if (!(i == 3)) {", self.after("negate"))
        self.assertIn("return false;", self.after("bool"))
        self.assertIn("for (int i = 0; i < 11; ++i) {", self.after("number"))
        self.assertIn("{}", self.after("return"))
        drops = [m.before for m in self.mutants() if m.op == "drop"]
        self.assertCountEqual(drops, ["total += i;", "notify(i, [&](int k) { return k > 0; });", "cleanup();",
                                      "x.y->z(1);", "*code = 0;"])

    def test_a_guard_return_and_a_nested_return_may_go_the_last_one_stays(self):
        returns = [m.before for m in self.mutants() if m.op == "return"]
        self.assertCountEqual(returns, ["return false;", "return true;"])

    def test_every_fault_has_a_stable_id_and_changes_the_text(self):
        first, second = self.mutants(), self.mutants()
        self.assertEqual([m.id for m in first], [m.id for m in second])
        twice = "int f(int a)\n{\n    if (a < 0)\n        return 1;\n    if (a < 0)\n        return 1;\n    return 0;\n}\n"
        ids = [m.id for m in mutants_of_text("x.cpp", twice)]
        self.assertEqual(len(set(ids)), len(ids))
        self.assertEqual(len({m.id for m in first}), len(first))
        for m in first:
            self.assertNotEqual(m.apply(self.CPP), self.CPP)
            self.assertEqual(m.apply(self.CPP).count("\n"), self.CPP.count("\n"), m.describe())

    def test_the_tests_of_a_module_run_first(self):
        pattern = first_tests("platform/filewriter.cpp")
        self.assertIsNotNone(pattern)
        self.assertTrue(re.match(pattern, "FileWriter.ReplacesTheWholeFile"))
        self.assertFalse(re.match(pattern, "MainWindowTest.ListsBothFolders"))
        self.assertTrue(re.match(first_tests("scripts/install.sh"), "InstallTest.AFailedUpdateLeavesTheFolderAsItWas"))

    def test_a_function_subset(self):
        text = "int f(int a)\n{\n    return a < 1;\n}\nint g(int a)\n{\n    return a > 2;\n}\nint h() { return g(1); }\n"
        ranges = cpp_function_ranges(text, ["g"])
        self.assertEqual(len(ranges), 1)
        lines = {m.line for m in self.mutants(text, ranges)}
        self.assertEqual(lines, {7})

    SH = '''#!/usr/bin/env bash
# comment with && and [ -e x ]
set -euo pipefail
if [ ! -f "$manifest" ] || [ -L "$manifest" ]; then
    echo "a && b" >&2
    exit 1
fi
"$source_dir/scripts/setup.sh" --build
echo "$sum  $file" >>"$record"
remove=no
[ "$now" = "$sum" ] && remove=yes
case "$file" in
baza/*) rm -f -- "$path" ;;
esac
cat <<EOF
[ -e inside ] && rm -rf /
EOF
'''

    def test_shell_faults(self):
        found = shell_mutants("x.sh", self.SH)
        afters = {(m.op, m.after) for m in found}
        self.assertIn(("not", 'if [ -f "$manifest" ] || [ -L "$manifest" ]; then'), afters)
        self.assertIn(("logic", 'if [ ! -f "$manifest" ] && [ -L "$manifest" ]; then'), afters)
        self.assertIn(("negate", 'if [ ! -f "$manifest" ] || [ ! -L "$manifest" ]; then'), afters)
        self.assertIn(("cmp", '[ "$now" != "$sum" ] && remove=yes'), afters)
        self.assertIn(("bool", '[ "$now" = "$sum" ] && remove=no'), afters)
        self.assertIn(("exit", "exit 0"), afters)
        self.assertIn(("drop", ":"), afters)
        drops = [m.before for m in found if m.op == "drop"]
        self.assertIn('"$source_dir/scripts/setup.sh" --build', drops)
        self.assertIn('echo "$sum $file" >>"$record"', drops)
        self.assertNotIn('echo "a && b" >&2', drops)
        for m in found:
            self.assertLess(m.line, 15, m.describe())
            self.assertNotEqual(m.line, 2, m.describe())
            if m.op != "drop":
                self.assertNotIn("a && b", self.SH[m.start:m.end], m.describe())


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
