#!/usr/bin/env python3
"""The guides as pages of the site: README.md, README.es.md and whatever
they link to, in turn, converted to HTML in UTF-8 by cmark-gfm, so that any
static server shows them right, with their links leading to those pages.

    guias.py SOURCE_ROOT SITE DEPFILE README.md README.es.md

A Markdown file becomes X.html beside where it was; any other file linked
(LICENSE, a solution's patch) becomes X.html too, its text in a <pre>. A
link to a file that is not there fails the build, naming it. Headings get
GitHub's ids, so that a link to #the-pause leads there. DEPFILE lists what
was read, for the build to redo the pages when any of it changes."""

import html
import os
import re
import subprocess
import sys

ENLACE = re.compile(r'href="([^"]*)"')
ENCABEZADO = re.compile(r'<h([1-6])>(.*?)</h\1>', re.S)


def idioma(ruta):
    return 'es' if ruta.endswith('.es.md') or ruta.startswith('ejercicios/') else 'en'


def destino(ruta):
    return (ruta[:-3] if ruta.endswith('.md') else ruta) + '.html'


def texto_de(fragmento):
    return html.unescape(re.sub(r'<[^>]*>', '', fragmento))


# GitHub's ids: lower case, only letters, digits, spaces, - and _, each space
# a -, and -1, -2... after a repeated one.
def con_ids(cuerpo):
    vistos = {}

    def poner_id(m):
        base = re.sub(r'[^\w\- ]', '', texto_de(m.group(2)).strip().lower()).replace(' ', '-')
        n = vistos.get(base, 0)
        vistos[base] = n + 1
        ident = base if n == 0 else f'{base}-{n}'
        return f'<h{m.group(1)} id="{html.escape(ident)}">{m.group(2)}</h{m.group(1)}>'

    return ENCABEZADO.sub(poner_id, cuerpo)


def pagina(ruta, cuerpo):
    arriba = os.path.relpath('.', os.path.dirname(ruta) or '.')
    arriba = '' if arriba == '.' else arriba + '/'
    primero = re.search(r'<h1[^>]*>(.*?)</h1>', cuerpo, re.S)
    titulo = (texto_de(primero.group(1)) + ' · ' if primero else '') + ruta
    volver = ('Los programas en el navegador' if idioma(ruta) == 'es'
              else 'The programs in the browser')
    return (f'<!doctype html>\n<html lang="{idioma(ruta)}">\n<head>\n<meta charset="utf-8">\n'
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f'<title>{html.escape(titulo)}</title>\n'
            f'<link rel="stylesheet" href="{arriba}guia.css">\n</head>\n<body>\n'
            f'<nav><a href="{arriba}index.html" lang="es">{volver}</a></nav>\n'
            f'<main>\n{cuerpo}</main>\n</body>\n</html>\n')


def main():
    raiz, sitio, depfile, *inicio = sys.argv[1:]
    pendientes = list(inicio)
    hechos = set()
    leidos = []
    while pendientes:
        ruta = pendientes.pop()
        if ruta in hechos:
            continue
        hechos.add(ruta)
        origen = os.path.join(raiz, ruta)
        leidos.append(origen)
        if ruta.endswith('.md'):
            cuerpo = subprocess.run(
                ['cmark-gfm', '--validate-utf8', '-e', 'table', '-e', 'autolink', origen],
                check=True, capture_output=True, text=True, encoding='utf-8').stdout
        else:
            with open(origen, encoding='utf-8') as fuente:
                cuerpo = f'<pre>{html.escape(fuente.read())}</pre>\n'

        def enlazar(m):
            href = html.unescape(m.group(1))
            if re.match(r'[a-z][a-z0-9+.-]*:|#', href):
                return m.group(0)
            camino, _, ancla = href.partition('#')
            objetivo = os.path.normpath(os.path.join(os.path.dirname(ruta), camino))
            if not os.path.isfile(os.path.join(raiz, objetivo)):
                sys.exit(f'{ruta} links to {href}, which is not in the project')
            pendientes.append(objetivo)
            nuevo = os.path.relpath(destino(objetivo), os.path.dirname(ruta) or '.')
            return 'href="' + html.escape(nuevo + ('#' + ancla if ancla else '')) + '"'

        cuerpo = con_ids(ENLACE.sub(enlazar, cuerpo))
        salida = os.path.join(sitio, destino(ruta))
        os.makedirs(os.path.dirname(salida), exist_ok=True)
        with open(salida, 'w', encoding='utf-8') as hecha:
            hecha.write(pagina(ruta, cuerpo))
    with open(depfile, 'w', encoding='utf-8') as deps:
        nombres = ' '.join(p.replace(' ', '\\ ') for p in sorted(leidos))
        deps.write(f'{os.path.join(sitio, destino(inicio[0]))}: {nombres}\n')


main()
