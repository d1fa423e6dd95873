// The learner's edits in the page as a patch that git apply takes on the
// project as it is: each changed file whole, as one hunk, so that no diff
// algorithm is needed; a page-only learner's project is the untouched one.

function lineas(texto) {
    if (texto === '') {
        return {lineas: [], final: true};
    }
    const final = texto.endsWith('\n');
    return {lineas: (final ? texto.slice(0, -1) : texto).split('\n'), final};
}

function cuerpo(marca, {lineas: todas, final}) {
    return todas.map((linea, i) => marca + linea + '\n' +
                     (i === todas.length - 1 && !final ? '\\ No newline at end of file\n' : ''))
        .join('');
}

const rango = (n) => (n === 0 ? '0,0' : '1,' + n);

// originales: ruta -> the project's text ('' for a file it lacks);
// cambiados: ruta -> the learner's text. Paths in order, so the patch is
// the same for the same edits.
export function parche(originales, cambiados) {
    let texto = '';
    for (const ruta of Object.keys(cambiados).sort()) {
        const antes = originales[ruta] ?? '';
        const despues = cambiados[ruta];
        if (antes === despues) {
            continue;
        }
        const viejo = lineas(antes);
        const nuevo = lineas(despues);
        texto += `diff --git a/${ruta} b/${ruta}\n`;
        texto += antes === '' ? `new file mode 100644\n--- /dev/null\n` : `--- a/${ruta}\n`;
        texto += `+++ b/${ruta}\n@@ -${rango(viejo.lineas.length)} +${rango(nuevo.lineas.length)} @@\n`;
        texto += cuerpo('-', viejo) + cuerpo('+', nuevo);
    }
    return texto;
}
