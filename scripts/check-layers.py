#!/usr/bin/env python3
"""Fails on every quoted #include in a production source that crosses to a module the includer does not
depend on, by the module table and the known exceptions in docs/layers.md.

Usage: check-layers.py [ROOT]: ROOT is the git work tree to check (default: this checkout)."""
import os
import re
import subprocess
import sys

NOT_PRODUCTION = re.compile(r"(^|/)(tests|bench|fuzz)/")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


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
    return [name.strip().strip("`") for name in cell.split(",") if name.strip()]


def read_layers(path):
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
        deps[module] = names(row[2])
        for folder in names(row[1]):
            if folder in folders:
                errors.append(f"{path}: folder {folder} is in both {folders[folder]} and {module}")
            folders[folder] = module
    for module, direct in deps.items():
        for dep in direct:
            if dep not in deps:
                errors.append(f"{path}: {module} depends on {dep}, which is no module in the table")
    exceptions = set()
    for row in table_rows(lines, "## Known exceptions"):
        if len(row) != 3 or not row[2]:
            errors.append(f"{path}: exception row is not | file | include | reason |: {row}")
            continue
        exceptions.add((names(row[0])[0], names(row[1])[0]))
    return errors, folders, deps, exceptions


def reach(deps):
    """Each module with every module it reaches through its dependencies, itself included."""
    closure = {}

    def visit(module, path):
        if module in closure:
            return closure[module]
        if module in path:
            raise ValueError("dependency cycle: " + " -> ".join(path + [module]))
        reached = {module}
        for dep in deps.get(module, []):
            reached |= visit(dep, path + [module])
        closure[module] = reached
        return reached

    for module in deps:
        visit(module, [])
    return closure


def module_of(path, folders):
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return folders[best] if best else None


def resolve(includer, target, tracked):
    """The tracked file an include names: beside the includer first, then from the top of the tree."""
    beside = os.path.normpath(os.path.join(os.path.dirname(includer), target))
    if beside in tracked:
        return beside
    top = os.path.normpath(target)
    return top if top in tracked else None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    layers = os.path.join(root, "docs", "layers.md")
    errors, folders, deps, exceptions = read_layers(layers)
    try:
        closure = reach(deps)
    except ValueError as cycle:
        errors.append(f"{layers}: {cycle}")
        closure = {module: {module} for module in deps}
    listed = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=root, check=True, capture_output=True,
                            text=True).stdout.split()
    tracked = set(listed)
    used_exceptions = set()
    for source in sorted(path for path in listed if not NOT_PRODUCTION.search(path)):
        module = module_of(source, folders)
        if module is None:
            errors.append(f"{source}: in no module's folder")
            continue
        with open(os.path.join(root, source), encoding="utf-8") as file:
            for number, line in enumerate(file, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(source, match.group(1), tracked)
                # Quoted includes that name no tracked file are system or package headers.
                if target is None:
                    continue
                owner = module_of(target, folders)
                if owner in closure.get(module, {module}):
                    continue
                if (source, match.group(1)) in exceptions:
                    used_exceptions.add((source, match.group(1)))
                    continue
                errors.append(f'{source}:{number}: #include "{match.group(1)}" reaches {owner or "no module"}, '
                              f"which {module} does not depend on")
    for source, target in sorted(exceptions - used_exceptions):
        errors.append(f'{layers}: exception {source} -> "{target}" no longer crosses: remove it')
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
