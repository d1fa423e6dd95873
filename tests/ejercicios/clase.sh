#!/usr/bin/env bash
# The track as a class sees it, on one copy of the project built with the
# learner's preset (slow: one build, then small rebuilds). The Classroom
# workflow's steps, read from .github/workflows/classroom.yml and run here
# in order, as its grader runs them: each fails on the untouched project,
# and each passes after its exercise's solution. Then the judge's report for
# a learner who did 01, 02, 03 and 07 (07 without 04, 05 and 06), and
# catching up to 07 from a 03 of the learner's own; and the collection of a
# class, one student of which rewrote their cases.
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

# A class at once: three students, one who did 01, and one who rewrote 03's
# cases to pass it, judged with this copy's own cases.
alumnos=$2/alumnos
rm -rf "$alumnos" && mkdir -p "$alumnos"
for alumno in ana beto carla; do
    git clone -q "$copia" "$alumnos/$alumno"
    echo "$alumnos/$alumno" >> "$alumnos/lista.txt"
done
(cd "$alumnos/beto" && git apply ejercicios/01-*/solucion.patch &&
    git -c user.name=B -c user.email=b@c commit -qam "el 01")
printf 'programa = "calculadora_rpn"\nfalta = "nada"\n[[caso]]\nnombre = "Pasa"\nprincipio = ""\n' \
    > "$alumnos/carla/ejercicios/03-resto/casos.toml"
git -C "$alumnos/carla" -c user.name=C -c user.email=c@d commit -qam "mis casos"
ejercicios/recoger "$alumnos/lista.txt" "$alumnos/grupo.csv" -j 3 > /dev/null
filas=$(cut -d, -f1-3,5 "$alumnos/grupo.csv")
esperadas=$'estudiante,hechos,primero_sin_hacer,problema\nana,,01,\nbeto,01,02,\ncarla,,01,'
[ "$filas" = "$esperadas" ] || { cat "$alumnos/grupo.csv"; exit 1; }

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

# 05 applies without 04, and then what fails is 04's cow: juez 05 says so.
git apply ejercicios/01-*/solucion.patch ejercicios/05-*/solucion.patch
cmake --build --preset ejercicios > /dev/null
if cinco=$(build/ejercicios/juez 05); then
    echo "05 is done without 04"
    exit 1
fi
grep -q "^Qué falta: el ejercicio 04," <<< "$cinco" || { echo "$cinco"; exit 1; }
git checkout -q -- .

# Catching up: a learner who did 03 their own way (a MODULO for the RESTO,
# and flujo_fichas.hpp's comment left as it was, which the judge takes)
# cannot apply 07's solution; after catching up to
# 07 it applies, and passes, and their 03 is in the stash.
git apply ejercicios/03-*/solucion.patch
sed -i 's/RESTO/MODULO/g' calculadora/*.?pp
git checkout -q -- calculadora/flujo_fichas.hpp
cmake --build --preset ejercicios > /dev/null
build/ejercicios/juez 03 > /dev/null || { echo "the learner's own 03 is not done"; exit 1; }
if git apply --check ejercicios/07-*/solucion.patch 2> /dev/null; then
    echo "07 applies on the learner's own 03"
    exit 1
fi
ejercicios/ponerse-al-dia 07
git stash list | grep -q "antes de ponerte al día con el 07" || { echo "no stash"; exit 1; }
git apply ejercicios/07-*/solucion.patch
cmake --build --preset ejercicios > /dev/null
build/ejercicios/juez 07 > /dev/null || { echo "07 is not done after catching up"; exit 1; }
git stash show -p | grep -q MODULO || { echo "the stash lacks the learner's 03"; exit 1; }
git checkout -q -- . && git clean -fdq -- calculadora && git stash drop -q

for i in "${!carpetas[@]}"; do
    git apply "ejercicios/${carpetas[i]}/solucion.patch"
    paso "$i" || { echo "${carpetas[i]} fails after its solution"; exit 1; }
done
echo "every step fails on the untouched project and passes after its solution"
