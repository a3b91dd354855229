// Serves one folder on 127.0.0.1 at a free port, as the browser game is served to a player: the WebAssembly
// with its own type (the browser compiles it while it streams in), nothing cached between page loads.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import path from 'node:path';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.ttf': 'font/ttf',
};

// Resolves with { url, close() } once the server listens.
export function serveFolder(root) {
    const base = path.resolve(root);
    const server = createServer((request, response) => {
        let file;
        try {
            const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
            file = path.join(base, name.endsWith('/') ? name + 'index.html' : name);
        } catch {
            response.writeHead(400).end('bad request');
            return;
        }
        // Nothing outside the folder, whatever the path says.
        if (file !== base && !file.startsWith(base + path.sep)) {
            response.writeHead(403).end('forbidden');
            return;
        }
        let size;
        try {
            const info = statSync(file);
            if (!info.isFile()) throw new Error('not a file');
            size = info.size;
        } catch {
            response.writeHead(404).end('not found');
            return;
        }
        response.writeHead(200, {
            'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
            'Content-Length': size,
            'Cache-Control': 'no-store',
        });
        if (request.method === 'HEAD') {
            response.end();
            return;
        }
        createReadStream(file).pipe(response);
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            resolve({
                url: `http://127.0.0.1:${port}/`,
                close: () => new Promise((done) => {
                    server.closeAllConnections();
                    server.close(() => done());
                }),
            });
        });
    });
}
