// What the page's browser tests and its benchmark share: the content types
// a static host sends for the site's files, and the machine's Chromium,
// CHROMIUM or the first chromium on PATH, started headless with the flags a
// closed network needs (no background connections, no component updates).

import {accessSync, constants} from 'node:fs';
import {delimiter, join} from 'node:path';
import {chromium} from 'playwright-core';

export const tipos = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
    '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json',
    '.md': 'text/plain; charset=utf-8',
};

function ejecutable() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const carpeta of (process.env.PATH || '').split(delimiter)) {
        for (const nombre of ['chromium', 'chromium-browser']) {
            try {
                accessSync(join(carpeta, nombre), constants.X_OK);
                return join(carpeta, nombre);
            } catch {}
        }
    }
    throw new Error('no chromium on PATH: install it, or name it in CHROMIUM');
}

export function abrirChromium() {
    return chromium.launch({
        executablePath: ejecutable(),
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'],
    });
}
