#!/usr/bin/env python3
"""Fails on every quoted #include that crosses to a module the includer may not reach, by the module table,
the links each test binary's call declares and the known exceptions in docs/layers.md (a module's headers
reach only what it links PUBLIC), on an include from a module's folder of one that its folder order puts above it,
on a module folder inside the folder of a module it does not depend on, and on a table that says other than the
links CMake holds for the modules' declarations. The folder orders and the exceptions are read from docs/layers.md
and from the tables beside it (docs/layers-*.md).

Usage: check-layers.py LINKS [ROOT]: LINKS is the build tree's modules/links.tsv, which configure writes
with modules/tests.tsv beside it, ROOT the git work tree to check (default: this checkout)."""
import os
import re
import subprocess
import sys

UNCHECKED = re.compile(r"(^|/)(bench|fuzz)/")
TESTS = re.compile(r"(^|/)tests/")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Every test binary links the shared test entry point and log capture.
TESTING = "tessaly_testing"
PRIVATE_MARK = "private:"


def table_rows(lines, heading):
    """The cells of each body row of the first table after the heading (or from the top when None)."""
    rows, seen_heading, in_table = [], heading is None, False
    for line in lines:
        if not seen_heading:
            seen_heading = line.strip() == heading
            continue
        if line.startswith("|"):
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            # The header row and its rule are the first two lines of a table.
            if in_table and not set("".join(cells)) <= set("-: "):
                rows.append(cells)
            in_table = True
        elif in_table:
            break
    return rows


def names(cell):
    return [name.strip().strip("`;").strip() for name in cell.split(",") if name.strip().strip(";")]


def read_layers(path):
    """The table's modules: folders, and each module's (public, private) direct dependencies."""
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    errors, folders, deps = [], {}, {}
    for row in table_rows(lines, None):
        if len(row) != 3 or not names(row[0]):
            errors.append(f"{path}: module row is not | module | folders | depends on |: {row}")
            continue
        module = names(row[0])[0]
        if module in deps:
            errors.append(f"{path}: module {module} is listed twice")
        public, _, private = row[2].partition(PRIVATE_MARK)
        deps[module] = (names(public), names(private))
        for folder in names(row[1]):
            if folder in folders:
                errors.append(f"{path}: folder {folder} is in both {folders[folder]} and {module}")
            folders[folder] = module
    for module, (public, private) in deps.items():
        for dep in public + private:
            if dep not in deps:
                errors.append(f"{path}: {module} depends on {dep}, which is no module in the table")
    return errors, folders, deps


def read_orders_and_exceptions(paths, folders):
    """Each ordered folder's rank in its module's folder order (the lowest 0), and the known exceptions with
    the file that lists each, from the tables under their headings in each file."""
    errors, ranks, exceptions = [], {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            lines = file.read().splitlines()
        for row in table_rows(lines, "## Folder order"):
            if len(row) != 3 or not row[2] or not names(row[0]) or not names(row[1]):
                errors.append(f"{path}: folder order row is not | module | folder | reason |: {row}")
                continue
            module, folder = names(row[0])[0], names(row[1])[0]
            if folders.get(folder) != module:
                errors.append(f"{path}: folder order of {module} names {folder}, which is no folder of {module}")
            elif folder in ranks:
                errors.append(f"{path}: folder {folder} is in the folder order twice")
            else:
                ranks[folder] = sum(1 for other in ranks if folders[other] == module)
        for row in table_rows(lines, "## Known exceptions"):
            if len(row) != 3 or not row[2]:
                errors.append(f"{path}: exception row is not | file | include | reason |: {row}")
                continue
            exceptions[(names(row[0])[0], names(row[1])[0])] = path
    ordered = {folders[folder] for folder in ranks}
    for folder, module in sorted(folders.items()):
        if module in ordered and folder not in ranks:
            errors.append(f"{paths[0]}: folder {folder} of {module} has no place in its folder order")
    return errors, ranks, exceptions


def closure_of(edges):
    """Each module with every module it reaches through the edges, itself included."""
    closure = {}

    def visit(module, path):
        if module in closure:
            return closure[module]
        if module in path:
            raise ValueError("dependency cycle: " + " -> ".join(path + [module]))
        reached = {module}
        for dep in edges.get(module, []):
            reached |= visit(dep, path + [module])
        closure[module] = reached
        return reached

    for module in edges:
        visit(module, [])
    return closure


def reach(deps):
    """What each module's headers, its sources and its tests may include, and everything each module
    depends on.

    A PRIVATE link passes no headers on: a module's sources reach their own module, its direct
    dependencies and what those pass on publicly. Its headers are what includers of the module get, so
    they reach only what it passes on itself. Its tests link it, and so everything below it."""
    full = closure_of({module: public + private for module, (public, private) in deps.items()})
    passed_on = closure_of({module: public for module, (public, _) in deps.items()})
    sources = {}
    for module, (public, private) in deps.items():
        sources[module] = {module}.union(*(passed_on[dep] for dep in public + private))
    tests = {module: full[module] | ({TESTING} if TESTING in deps else set()) for module in deps}
    return passed_on, sources, tests, full


def nesting_errors(layers, folders, full):
    """A module's folder may lie inside another module's folder only when it depends on that module."""
    errors = []
    for inner, inner_module in sorted(folders.items()):
        for outer, outer_module in sorted(folders.items()):
            if inner.startswith(outer + "/") and outer_module != inner_module \
                    and outer_module not in full.get(inner_module, {inner_module}):
                errors.append(f"{layers}: {inner_module}'s folder {inner} lies inside {outer_module}'s folder "
                              f"{outer}, and {inner_module} does not depend on {outer_module}: give it a folder "
                              f"of its own")
    return errors


def read_links(path):
    """Each library configure found: the CMakeLists.txt that declares it, whether by tessaly_module, and its
    PUBLIC and PRIVATE links, as <build>/modules/links.tsv records them."""
    targets = {}
    with open(path, encoding="utf-8") as file:
        for line in file.read().splitlines():
            name, where, kind, public, private = line.split("\t")
            targets[name] = {"where": where, "module": kind == "module", "PUBLIC": set(public.split()),
                             "PRIVATE": set(private.split())}
    return targets


def read_test_reach(path):
    """Each test binary and test support library: the sources it compiles and the links its call declares,
    as <build>/modules/tests.tsv records them."""
    binaries = {}
    with open(path, encoding="utf-8") as file:
        for line in file.read().splitlines():
            name, _, sources, libs = line.split("\t")
            binaries[name] = (sources.split(), libs.split())
    return binaries


def declared_reach(binaries, targets, modules):
    """The modules each test binary links, through its declared links and everything they link."""
    reach = {}
    for name, (_, libs) in binaries.items():
        seen, queue = set(), list(libs)
        while queue:
            lib = queue.pop()
            if lib not in seen:
                seen.add(lib)
                target = targets.get(lib)
                queue += sorted(target["PUBLIC"] | target["PRIVATE"]) if target else []
        reach[name] = seen & modules
    return reach


def compiled_by(binaries, includes):
    """The test binaries each test file is compiled into: its own, and for a header those of every test
    source that includes it, directly or through other test headers."""
    found = {}
    for name, (sources, _) in binaries.items():
        stack = list(sources)
        while stack:
            path = stack.pop()
            if name not in found.setdefault(path, set()):
                found[path].add(name)
                stack += [target for _, _, target in includes.get(path, []) if TESTS.search(target)]
    return found


def compare_with_cmake(layers, deps, targets):
    errors = []
    for module, (public, private) in sorted(deps.items()):
        target = targets.get(module)
        if target is None or target["where"] is None:
            errors.append(f"{layers}: {module} is declared in no CMakeLists.txt")
            continue
        table = {"PUBLIC": set(public), "PRIVATE": set(private)}
        linked = {scope: {name for name in target[scope] if name in deps} for scope in table}
        for scope, other in (("PUBLIC", "PRIVATE"), ("PRIVATE", "PUBLIC")):
            for dep in sorted(linked[scope] - table[scope]):
                said = f"the table says {other.lower()}" if dep in table[other] else "the table does not list it"
                errors.append(f"{layers}: {target['where']} links {module} {scope} to {dep}; {said}")
            for dep in sorted(table[scope] - linked["PUBLIC"] - linked["PRIVATE"]):
                errors.append(f"{layers}: {module} depends on {dep} in the table; {target['where']} does not "
                              f"link it")
    for name, target in sorted(targets.items()):
        if target["module"] and name not in deps:
            errors.append(f"{target['where']}: module {name} has no row in {layers}")
    return errors


def folder_of(path, folders):
    """The longest table folder that holds the path."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def module_of(path, folders):
    best = folder_of(path, folders)
    return folders[best] if best else None


def order_crossing(source, number, written, target, folders, ranks):
    """The error for an include of a folder above the includer's in their module's folder order, or None."""
    own, other = folder_of(source, folders), folder_of(target, folders)
    if own not in ranks or other not in ranks or folders[own] != folders[other] or ranks[other] <= ranks[own]:
        return None
    return (f'{source}:{number}: #include "{written}" reaches {other}, which lies above {own} in '
            f"{folders[own]}'s folder order")


def resolve(includer, target, tracked):
    """The tracked file an include names: beside the includer first, then from the top of the tree."""
    beside = os.path.normpath(os.path.join(os.path.dirname(includer), target))
    if beside in tracked:
        return beside
    top = os.path.normpath(target)
    return top if top in tracked else None


def git_files(root, *patterns):
    return subprocess.run(["git", "ls-files", *patterns], cwd=root, check=True, capture_output=True,
                          text=True).stdout.split()


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: check-layers.py LINKS [ROOT]", file=sys.stderr)
        return 2
    links = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    layers = os.path.join(root, "docs", "layers.md")
    errors, folders, deps = read_layers(layers)
    beside = sorted(os.path.join(root, "docs", name) for name in os.listdir(os.path.join(root, "docs"))
                    if name.startswith("layers-") and name.endswith(".md"))
    order_errors, ranks, exceptions = read_orders_and_exceptions([layers] + beside, folders)
    errors += order_errors
    try:
        from_headers, from_sources, from_tests, full = reach(deps)
    except ValueError as cycle:
        errors.append(f"{layers}: {cycle}")
        from_headers = from_sources = from_tests = full = {module: {module} for module in deps}
    errors += nesting_errors(layers, folders, full)
    targets = read_links(links)
    errors += compare_with_cmake(layers, deps, targets)
    binaries = read_test_reach(os.path.join(os.path.dirname(links), "tests.tsv"))
    test_reach = declared_reach(binaries, targets, set(deps))
    listed = git_files(root, "*.cpp", "*.h")
    tracked = set(listed)
    checked = sorted(path for path in listed if not UNCHECKED.search(path))
    includes = {}
    for source in checked:
        with open(os.path.join(root, source), encoding="utf-8") as file:
            matches = (INCLUDE.match(line) for line in file)
            written = [(number, match.group(1)) for number, match in enumerate(matches, 1) if match]
        resolved = ((number, name, resolve(source, name, tracked)) for number, name in written)
        # Quoted includes that name no tracked file are system or package headers.
        includes[source] = [include for include in resolved if include[2] is not None]
    binaries_of = compiled_by(binaries, includes)
    used_exceptions = set()
    for source in checked:
        module = module_of(source, folders)
        if module is None:
            errors.append(f"{source}: in no module's folder")
            continue
        in_tests = TESTS.search(source)
        interface = not in_tests and source.endswith(".h")
        reachable = (from_tests if in_tests else from_sources).get(module, {module})
        # A test file is compiled into each binary that compiles it: it reaches what all of them link.
        compiled = sorted(binaries_of.get(source, ())) if in_tests else []
        if compiled:
            reachable = reachable | set.intersection(*(test_reach[name] for name in compiled))
        exposed = from_headers.get(module, {module})
        for number, written, target in includes[source]:
            owner = module_of(target, folders)
            upward = None
            if owner in reachable and (not interface or owner in exposed):
                # A folder's tests link its whole module, so the folder order holds for its sources alone.
                upward = None if in_tests else order_crossing(source, number, written, target, folders, ranks)
                if upward is None:
                    continue
            if (source, written) in exceptions:
                used_exceptions.add((source, written))
                continue
            if upward:
                errors.append(upward)
                continue
            if owner in reachable:
                errors.append(f'{source}:{number}: #include "{written}" reaches {owner}, which {module} '
                              f"links PRIVATE: its headers pass on only what it links PUBLIC")
                continue
            whose = f"{module}'s tests" if in_tests else module
            lacking = [name for name in compiled if owner not in test_reach[name]] if owner else []
            declared = f", nor does {', '.join(lacking)} link it" if lacking else ""
            errors.append(f'{source}:{number}: #include "{written}" reaches {owner or "no module"}, '
                          f"which {whose} may not include{declared}")
    for source, target in sorted(set(exceptions) - used_exceptions):
        errors.append(f'{exceptions[(source, target)]}: exception {source} -> "{target}" no longer crosses: '
                      f"remove it")
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
