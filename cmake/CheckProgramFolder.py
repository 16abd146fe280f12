#!/usr/bin/env python3
"""Checks the program folder: it holds exactly the product that CMake lists
(build/product.txt, written at configure time from the targets that build
into it and the files registered with wb_add_product_files), and every
program and DLL in it imports only Windows system DLLs and DLLs of the
product. A user copies the folder to Windows as it is, so a test program,
a probe DLL, a file a test left behind or a MinGW run-time DLL there is a
fault."""
import argparse
import os
import subprocess
import sys

# DLLs that ship with every Windows 10/11 and that we may import. Kept
# explicit: a new entry is a decision (the MinGW run-time DLLs, for one,
# are not here: we link them statically).
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "glu32.dll",
    "imm32.dll", "iphlpapi.dll", "kernel32.dll", "msimg32.dll", "msvcrt.dll",
    "mswsock.dll", "ole32.dll", "oleaut32.dll", "opengl32.dll", "psapi.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll",
    "winmm.dll", "winspool.drv", "ws2_32.dll",
}


def folder_files(folder):
    """Every file below folder, as paths relative to it with '/'."""
    found = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            found.append(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    return found


def product_files(listing, folder):
    with open(listing, encoding="utf-8") as f:
        paths = [line.strip() for line in f if line.strip()]
    return {os.path.relpath(p, folder).replace(os.sep, "/") for p in paths}


def imports(objdump, path):
    out = subprocess.run([objdump, "-p", path], capture_output=True, text=True, check=True).stdout
    return [line.split("DLL Name:", 1)[1].strip() for line in out.splitlines() if "DLL Name:" in line]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--folder", required=True, help="the program folder")
    parser.add_argument("--product", required=True, help="the product list CMake wrote")
    parser.add_argument("--objdump", required=True)
    args = parser.parse_args()

    product = product_files(args.product, args.folder)
    present = folder_files(args.folder)
    problems = []
    for rel in present:
        if rel not in product:
            problems.append(f"{rel}: not part of the product (tests, test DLLs and benchmarks build "
                            f"with wb_add_test, wb_add_test_dll, wb_add_test_resource_dll and "
                            f"wb_add_bench; other shipped files are registered with "
                            f"wb_add_product_files; a file of a target no longer built, or one "
                            f"a program wrote there, is deleted)")
    for rel in sorted(product - set(present)):
        problems.append(f"{rel}: part of the product but missing (not built?)")

    # Our own DLLs: those the program folder holds, wherever a program may
    # load them from by name (the loader only looks beside the program).
    own = {os.path.basename(rel).lower() for rel in product if "/" not in rel and rel.lower().endswith(".dll")}
    checked = 0
    for rel in present:
        if not rel.lower().endswith((".dll", ".exe")):
            continue
        checked += 1
        for dll in imports(args.objdump, os.path.join(args.folder, rel)):
            if dll.lower() not in SYSTEM_DLLS and dll.lower() not in own:
                problems.append(f"{rel}: imports {dll}, neither a Windows system DLL nor ours")

    for p in problems:
        print(f"program folder {args.folder}: {p}")
    print(f"program folder: {len(present)} files, {checked} programs and DLLs checked, "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
