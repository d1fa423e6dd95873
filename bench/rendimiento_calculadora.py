#!/usr/bin/env python3
"""Speed and memory of calculadora_rpn, beside cat, wc -w and dc.

Generates deterministic inputs, runs each program on the same bytes several
times, and prints the median times, the ratios and the peak memory:

  flat   a long chain of additions (stack depth 2), about 100 MB and 10 MB
  deep   ten million operands followed by their operators

cat only moves the same bytes; wc -w reads them and splits them into words,
more than reading and less than computing. dc, the classic RPN calculator,
runs where it is installed, on the same expression with f replaced by p.

    cmake --workflow --preset release
    python3 bench/rendimiento_calculadora.py

With --instrucciones it counts instructions under callgrind instead, for
the GCC build and, where Clang is installed, the Clang build, each against
bench/linea_base.c compiled by the same compiler: the least work that computes
the same value.

    cmake --workflow --preset release && cmake --workflow --preset release-clang
    python3 bench/rendimiento_calculadora.py --instrucciones
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent
MIB = 1024 * 1024
TIEMPO = "/usr/bin/time"  # GNU time, for the peak memory


def envolver32(n):
    """The calculator's 32-bit two's-complement wrap-around."""
    n &= 0xFFFFFFFF
    return n - (1 << 32) if n >= (1 << 31) else n


def escribir_plana(ruta, megas):
    """1 2 + 3 + 4 + ... f: operands up to five digits, about `megas` MB."""
    total = 1
    trozo = "".join(f"{i} + " for i in range(1, 100000))
    suma_trozo = sum(range(1, 100000))
    with open(ruta, "w") as f:
        f.write("1 ")
        escrito = 2
        while escrito < megas * 1_000_000:
            f.write(trozo)
            escrito += len(trozo)
            total += suma_trozo
        f.write("f\n")
    return envolver32(total)


def escribir_profunda(ruta, operandos):
    """1 1 1 ... followed by + + + ... f: the stack holds every operand."""
    with open(ruta, "w") as f:
        for simbolo, veces in (("1 ", operandos), ("+ ", operandos - 1)):
            for inicio in range(0, veces, 100_000):
                f.write(simbolo * min(100_000, veces - inicio))
        f.write("f\n")
    return envolver32(operandos)


def como_dc(origen, destino):
    """The same expression for dc, which prints with p (its f prints the whole stack)."""
    with open(origen, "rb") as f, open(destino, "wb") as g:
        while bloque := f.read(MIB):
            g.write(bloque.replace(b"f", b"p"))


def cronometrar(orden, entrada):
    """Runs orden once with entrada on standard input; returns seconds and output.

    posix_spawn starts the program directly, so that the time is the
    program's and not that of forking this script.
    """
    with tempfile.TemporaryFile() as salida:
        acciones = [
            (os.POSIX_SPAWN_OPEN, 0, str(entrada), os.O_RDONLY, 0),
            (os.POSIX_SPAWN_DUP2, salida.fileno(), 1),
            (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0),
        ]
        inicio = time.perf_counter()
        pid = os.posix_spawnp(orden[0], orden, os.environ, file_actions=acciones)
        _, estado = os.waitpid(pid, 0)
        segundos = time.perf_counter() - inicio
        if os.waitstatus_to_exitcode(estado) != 0:
            sys.exit(f"{orden[0]} failed on {entrada}: status {os.waitstatus_to_exitcode(estado)}")
        salida.seek(0)
        return segundos, salida.read()


def pico_de_memoria(orden, entrada):
    """Peak resident memory in KiB, as GNU time reports it.

    A child started from this script would count in its peak the script's
    own memory, which it held before exec; GNU time's child holds little.
    """
    with open(entrada, "rb") as f, tempfile.NamedTemporaryFile("r") as informe:
        subprocess.run([TIEMPO, "-f", "%M", "-o", informe.name, *orden], stdin=f,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return int(informe.read().split()[-1])


@dataclass
class Medida:
    """One program on one input, and what its runs gave."""
    nombre: str
    orden: list
    entrada: Path
    veces: int
    esperado: int = None  # the value the program must print, where known
    tiempos: list = field(default_factory=list)
    pico: int = 0  # KiB

    @property
    def mediana(self):
        return statistics.median(self.tiempos)


def medir(medidas):
    """Times every measurement once a round, round after round, so that a
    machine that speeds up or slows down meanwhile affects them all alike;
    then takes the peak memory of each."""
    for ronda in range(max(m.veces for m in medidas)):
        for m in (m for m in medidas if ronda < m.veces):
            segundos, salida = cronometrar(m.orden, m.entrada)
            if m.esperado is not None and ultimo_numero(salida) != m.esperado:
                sys.exit(f"{m.nombre}: wrong result {ultimo_numero(salida)} on {m.entrada}, expected {m.esperado}")
            m.tiempos.append(segundos)
    for m in medidas:
        m.pico = pico_de_memoria(m.orden, m.entrada)
        print(f"  {m.nombre:<12} {m.entrada.name:<18} {m.mediana:8.3f} s {m.pico / 1024:9.1f} MiB")


def ultimo_numero(salida):
    palabras = salida.replace(b">", b" ").split()
    return int(palabras[-1]) if palabras else None


def escribir_mezclada(ruta, megas):
    """1 2 + 3 - 4 * 5 + ... f: operands up to five digits and a mix of
    + - *, about `megas` MB; returns the value with 32-bit wrap-around."""
    operadores = "+-*"
    total = 1
    with open(ruta, "w") as f:
        f.write("1 ")
        escrito = 2
        i = 0
        partes = []
        while escrito < megas * 1_000_000:
            i += 1
            operando = (i * 7919) % 100000
            operador = operadores[i % 3]
            parte = f"{operando} {operador} "
            partes.append(parte)
            escrito += len(parte)
            if operador == "+":
                total = envolver32(total + operando)
            elif operador == "-":
                total = envolver32(total - operando)
            else:
                total = envolver32(total * operando)
        f.write("".join(partes))
        f.write("f\n")
    return total


def contar_instrucciones(orden, entrada):
    """Instructions the program executes on entrada, as callgrind counts them:
    the same on every run with the same binary and input."""
    with open(entrada, "rb") as f:
        hecho = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *orden],
                               stdin=f, capture_output=True, check=True)
    for linea in hecho.stderr.decode().splitlines():
        if "Collected :" in linea:
            return int(linea.split()[-1]), hecho.stdout
    sys.exit(f"callgrind reported no count for {orden[0]}")


def modo_instrucciones(compilaciones, datos, megas):
    """Instructions per input byte for the calculator built by each compiler,
    the C floor built by the same compiler, and wc -w."""
    if not shutil.which("valgrind"):
        sys.exit("valgrind is missing: install Debian's package valgrind")
    mezclada = datos / "mezclada.txt"
    esperado = escribir_mezclada(mezclada, megas)
    tamano = mezclada.stat().st_size
    print(f"instructions counted by callgrind on {mezclada.name} ({tamano / 1e6:.1f} MB, + - * mixed)")

    def contar(nombre, orden, comprobar=True):
        cuenta, salida = contar_instrucciones(orden, mezclada)
        if comprobar and ultimo_numero(salida) != esperado:
            sys.exit(f"{nombre} printed {ultimo_numero(salida)}, expected {esperado}")
        print(f"  {nombre:<20} {cuenta:>14,} instructions  {cuenta / tamano:6.2f} per byte")
        return cuenta

    # The same mix, a fifth of the size, and "1 f", which costs only the
    # start and the end: less those, the cost per byte must not grow with
    # the input.
    minima = datos / "minima.txt"
    minima.write_text("1 f\n")
    pequena = datos / "mezclada_pequena.txt"
    esperado_pequena = escribir_mezclada(pequena, max(1, megas // 5))
    tamano_pequena = pequena.stat().st_size

    cifras = []
    lineal = None
    for compilador, cc, calculadora, preset in compilaciones:
        if not shutil.which(cc):
            print(f"  {compilador}: {cc} is not installed, not measured")
            continue
        if not os.access(calculadora, os.X_OK):
            sys.exit(f"no {compilador} build of the calculator at {calculadora}: "
                     f"build it with cmake --workflow --preset {preset}")
        linea_base = datos / f"linea_base-{cc}"
        subprocess.run([cc, "-O2", "-o", str(linea_base), str(RAIZ / "bench/linea_base.c")], check=True)
        calculo = contar(f"calculadora ({compilador})", [calculadora])
        base = contar(f"C floor ({compilador})", [str(linea_base)])
        cifras.append((compilador, calculo, base))
        if lineal is None:
            cuenta, salida = contar_instrucciones([calculadora], pequena)
            if ultimo_numero(salida) != esperado_pequena:
                sys.exit(f"calculadora printed {ultimo_numero(salida)} on {pequena}, expected {esperado_pequena}")
            fijo, _ = contar_instrucciones([calculadora], minima)
            lineal = ((calculo - fijo) / tamano) / ((cuenta - fijo) / tamano_pequena)
    wc = contar("wc -w", ["wc", "-w"], comprobar=False)

    print("\nfigures")
    metas = {"GCC": "1.6", "Clang": "1.8"}
    for compilador, calculo, base in cifras:
        print(f"  calculadora / C floor, {compilador + ':':<7} {calculo / base:5.2f}  (goal: at most {metas[compilador]})")
    for compilador, calculo, _ in cifras:
        print(f"  calculadora / wc -w, {compilador + ':':<9} {calculo / wc:5.2f}")
    if lineal is not None:
        print(f"  per byte, {tamano / 1e6:.0f} MB / {tamano_pequena / 1e6:.0f} MB:         {lineal:5.2f}  (goal: 1, within 5 %: a linear cost)")


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("--calculadora", default=RAIZ / "build/release/calculadora/calculadora_rpn",
                            help="the calculator to measure; for --instrucciones, its GCC build")
    argumentos.add_argument("--calculadora-clang", default=RAIZ / "build/release-clang/calculadora/calculadora_rpn",
                            help="for --instrucciones, the calculator built by Clang")
    argumentos.add_argument("--datos", default=RAIZ / "build/bench", help="where the inputs are written")
    argumentos.add_argument("--veces", type=int, default=11, help="runs of each program on each input")
    argumentos.add_argument("--veces-dc", type=int, default=3, help="runs of dc, which is slow; 0 for none")
    argumentos.add_argument("--megas", type=int, default=100, help="size of the large flat input, in MB")
    argumentos.add_argument("--operandos", type=int, default=10_000_000, help="operands of the deep input")
    argumentos.add_argument("--instrucciones", action="store_true",
                            help="count instructions under callgrind instead of timing (slow; repeatable)")
    argumentos.add_argument("--megas-instrucciones", type=int, default=5,
                            help="size of the mixed input for --instrucciones, in MB")
    opciones = argumentos.parse_args()

    calculadora = str(opciones.calculadora)
    datos = Path(opciones.datos)
    datos.mkdir(parents=True, exist_ok=True)
    if opciones.instrucciones:
        modo_instrucciones([("GCC", "gcc", calculadora, "release"),
                            ("Clang", "clang", str(opciones.calculadora_clang), "release-clang")],
                           datos, opciones.megas_instrucciones)
        return
    if not os.access(calculadora, os.X_OK):
        sys.exit(f"no calculator at {calculadora}: build it with cmake --workflow --preset release")
    if not os.access(TIEMPO, os.X_OK):
        sys.exit(f"{TIEMPO} is missing: install GNU time (Debian's package time)")
    if opciones.veces < 1:
        sys.exit("--veces must be at least 1")
    dc = shutil.which("dc") if opciones.veces_dc > 0 else None

    grande, pequena, profunda, minima = (datos / n for n in ("plana_grande.txt", "plana_pequena.txt", "profunda.txt", "minima.txt"))
    print("generating inputs ...", flush=True)
    esperado_grande = escribir_plana(grande, opciones.megas)
    esperado_pequena = escribir_plana(pequena, opciones.megas // 10)
    esperado_profunda = escribir_profunda(profunda, opciones.operandos)
    minima.write_text("1 f\n")

    veces = opciones.veces
    calc_grande = Medida("calculadora", [calculadora], grande, veces, esperado_grande)
    calc_pequena = Medida("calculadora", [calculadora], pequena, veces, esperado_pequena)
    wc_grande = Medida("wc -w", ["wc", "-w"], grande, veces)
    cat_grande = Medida("cat", ["cat"], grande, veces)
    calc_base = Medida("calculadora", [calculadora], minima, veces, 1)
    calc_profunda = Medida("calculadora", [calculadora], profunda, veces, esperado_profunda)
    medidas = [calc_grande, calc_pequena, wc_grande, cat_grande, calc_base, calc_profunda]
    if dc:
        grande_dc, profunda_dc = datos / "plana_grande.dc", datos / "profunda.dc"
        como_dc(grande, grande_dc)
        como_dc(profunda, profunda_dc)
        # dc's numbers never wrap, so its sum of the flat input is another.
        dc_grande = Medida("dc", [dc], grande_dc, opciones.veces_dc)
        medidas += [dc_grande, Medida("dc", [dc], profunda_dc, opciones.veces_dc, esperado_profunda)]

    print(f"\nmedian time of {veces} runs ({opciones.veces_dc} for dc); peak resident memory", flush=True)
    medir(medidas)

    print("\nfigures")
    print(f"  calculadora / wc -w, flat {opciones.megas} MB:      {calc_grande.mediana / wc_grande.mediana:6.2f}  (goal: at most 0.7)")
    print(f"  calculadora / cat, flat {opciones.megas} MB:        {calc_grande.mediana / cat_grande.mediana:6.2f}")
    if dc:
        print(f"  dc / calculadora, flat {opciones.megas} MB:         {dc_grande.mediana / calc_grande.mediana:6.0f}  (goal: at least 100)")
    else:
        print("  dc / calculadora:                    dc not run (not installed, or --veces-dc 0)")
    por_operando = (calc_profunda.pico - calc_base.pico) * 1024 / opciones.operandos
    print(f"  bytes per stacked operand, deep:     {por_operando:6.2f}  (goal: at most 4.5)")
    print(f"  time flat {opciones.megas} MB / flat {opciones.megas // 10} MB:        {calc_grande.mediana / calc_pequena.mediana:6.2f}  (wall time; --instrucciones shows the cost is linear)")


if __name__ == "__main__":
    main()
