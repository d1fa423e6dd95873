#!/usr/bin/env bash
# The track as a class sees it, on one copy of the project built with the
# learner's preset (slow: one build, then small rebuilds). The Classroom
# workflow's steps, read from .github/workflows/classroom.yml and run here
# in order, as its grader runs them: each fails on the untouched project,
# and each passes after its exercise's solution. Then the judge's report for
# a learner who did 01, 02, 03 and 07 (07 without 04, 05 and 06).
# Usage: clase.sh SOURCES SCRATCH
set -euo pipefail
fuentes=$1
copia=$2/clase
rm -rf "$copia"
mkdir -p "$copia"
git -C "$fuentes" ls-files -z | (cd "$fuentes" && xargs -0 cp --parents -t "$copia")
cd "$copia"
git init -q && git add -A && git -c user.name=Alumno -c user.email=a@b commit -qm inicio

# Each grader step: its test name, setup command and command, one a line
# each, as the workflow writes them (one line, plain or in single quotes).
pasos=$(awk '
    function valor(linea) {
        sub(/^[^:]*: /, "", linea)
        if (linea ~ /^\x27.*\x27$/) { linea = substr(linea, 2, length(linea) - 2); gsub(/\x27\x27/, "\x27", linea) }
        return linea
    }
    /^ *test-name: / { print valor($0) }
    /^ *setup-command: / { print valor($0) }
    /^ *command: / { print valor($0) }' .github/workflows/classroom.yml)
mapfile -t lineas <<< "$pasos"
carpetas=()
for carpeta in ejercicios/[0-9][0-9]-*/; do
    carpetas+=("$(basename "$carpeta")")
done
[ "${#lineas[@]}" -eq $((3 * ${#carpetas[@]})) ] ||
    { echo "classroom.yml has ${#lineas[@]} lines of steps for ${#carpetas[@]} exercises"; exit 1; }

# Runs step i as the grader does: its setup, then its command; the status.
paso() {
    local i=$1
    [ "${lineas[3 * i]}" = "${carpetas[i]}" ] || { echo "step $i is ${lineas[3 * i]}"; exit 1; }
    bash -c "${lineas[3 * i + 1]}" || { echo "the setup of ${carpetas[i]} failed"; exit 1; }
    timeout 600 bash -c "${lineas[3 * i + 2]}" > /dev/null
}

for i in "${!carpetas[@]}"; do
    if paso "$i"; then
        echo "${carpetas[i]} passes on the untouched project"
        exit 1
    fi
done

for numero in 01 02 03 07; do
    git apply ejercicios/"$numero"-*/solucion.patch
done
cmake --build --preset ejercicios > /dev/null
informe=$(build/ejercicios/juez --informe) && { echo "the report's status says all are done"; exit 1; }
hechos=$(python3 -c 'import json, sys
d = json.load(sys.stdin)
print(d["hechos"], d["seguidos"], " ".join(e["numero"] for e in d["ejercicios"] if e["hecho"]))' <<< "$informe")
[ "$hechos" = "4 3 01 02 03 07" ] || { echo "report: $hechos"; echo "$informe"; exit 1; }
git checkout -q -- .

for i in "${!carpetas[@]}"; do
    git apply "ejercicios/${carpetas[i]}/solucion.patch"
    paso "$i" || { echo "${carpetas[i]} fails after its solution"; exit 1; }
done
echo "every step fails on the untouched project and passes after its solution"
