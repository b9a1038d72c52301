// Loopback servers of the browser tests: the static site, the hoopdrop-gateway tool, and a
// front before the gateway that can hang or refuse, to play a bad network or a bad gateway.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const REPO = path.resolve(here, '../../..');
/// The web build's folder (screenshots and figures go there) and its site.
export const WEB_BUILD = process.env.HOOPDROP_WEB_BUILD ?? path.join(REPO, 'build-web');
export const SITE = process.env.HOOPDROP_SITE ?? path.join(WEB_BUILD, 'site');
/// The native build, for hoopdrop-gateway and the headless bot.
export const NATIVE_BUILD = process.env.HOOPDROP_BUILD ?? path.join(REPO, 'build');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.css': 'text/css',
    '.txt': 'text/plain; charset=utf-8',
    '.ttf': 'font/ttf',
    '.woff2': 'font/woff2',
};

function Listen(server) {
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));
}

/// Serves a folder as a static host would; `root` may be changed to deploy another version.
/// Answers are not kept by the HTTP cache, so what a page gets offline came from its own cache.
export class SiteServer {
    constructor(root = SITE) {
        this.root = root;
        this.requests = [];
        this.server = http.createServer((req, res) => this.#Serve(req, res));
    }
    async Start() {
        this.port = await Listen(this.server);
        this.origin = `http://127.0.0.1:${this.port}`;
        return this;
    }
    Url(query = '') {
        return `${this.origin}/${query ? `?${query}` : ''}`;
    }
    Stop() {
        this.server.closeAllConnections();
        return new Promise((r) => this.server.close(r));
    }
    #Serve(req, res) {
        const url = new URL(req.url, 'http://x');
        this.requests.push(url.pathname);
        let file = path.normalize(path.join(this.root, decodeURIComponent(url.pathname)));
        if (!file.startsWith(this.root)) {
            res.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
        fs.readFile(file, (error, body) => {
            if (error) {
                res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
                return;
            }
            res.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
                'Cache-Control': 'no-store',
            });
            res.end(body);
        });
    }
}

/// The hoopdrop-gateway tool on a free loopback port, writing accepted events to `out`.
export class Gateway {
    constructor(out, args = []) {
        this.out = out;
        this.args = args;
        this.lines = [];
    }
    Start() {
        const tool = path.join(NATIVE_BUILD, 'hoopdrop-gateway');
        if (!fs.existsSync(tool)) throw new Error(`build the native tools first: ${tool}`);
        this.process = spawn(tool, ['--port', '0', '--out', this.out, ...this.args], {
            stdio: ['ignore', 'ignore', 'pipe'],
        });
        return new Promise((resolve, reject) => {
            let pending = '';
            this.process.stderr.setEncoding('utf8');
            this.process.stderr.on('data', (chunk) => {
                pending += chunk;
                let at;
                while ((at = pending.indexOf('\n')) >= 0) {
                    const line = pending.slice(0, at);
                    pending = pending.slice(at + 1);
                    this.lines.push(line);
                    const m = line.match(/listening on (\S+)/);
                    if (m) {
                        this.url = m[1];
                        resolve(this);
                    }
                }
            });
            this.process.on('exit', (code) => reject(new Error(`hoopdrop-gateway ended (${code})`)));
        });
    }
    /// The accepted events, parsed, in arrival order.
    Events() {
        if (!fs.existsSync(this.out)) return [];
        return fs.readFileSync(this.out, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
    }
    /// Stops it with SIGINT and returns its closing summary line.
    async Stop() {
        if (this.process.exitCode !== null) return this.lines.at(-1);
        const ended = new Promise((r) => this.process.once('exit', r));
        this.process.kill('SIGINT');
        await ended;
        return this.lines.at(-1);
    }
}

/// A front on its own port before a gateway. Mode 'forward' passes every request through;
/// 'third' answers every third post with 500 and passes the others (a gateway failing a third
/// of the batches, always the same way); 'hang' takes posts and never answers them; a number
/// answers posts with that status. Its own answers carry the CORS header, so the page reads
/// them. Preflights always go through.
export class GatewayFront {
    constructor(gatewayUrl) {
        this.target = new URL(gatewayUrl);
        this.mode = 'forward';
        this.posts = { forward: 0, hang: 0, status: 0, third: 0 };
        this.hanging = [];
        this.server = http.createServer((req, res) => this.#Handle(req, res));
    }
    async Start() {
        this.port = await Listen(this.server);
        this.url = `http://127.0.0.1:${this.port}${this.target.pathname}`;
        return this;
    }
    Stop() {
        this.server.closeAllConnections();
        return new Promise((r) => this.server.close(r));
    }
    #Handle(req, res) {
        let mode = req.method === 'POST' ? this.mode : 'forward';
        if (req.method === 'POST') ++this.posts[typeof mode === 'number' ? 'status' : mode];
        if (mode === 'third') mode = this.posts.third % 3 === 0 ? 500 : 'forward';
        if (mode === 'hang') {
            this.hanging.push(res);
            req.resume();
            return;
        }
        if (typeof mode === 'number') {
            req.resume();
            res.writeHead(mode, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' });
            res.end('refused by the test\n');
            return;
        }
        const forward = http.request(
            { host: this.target.hostname, port: this.target.port, path: req.url, method: req.method, headers: req.headers },
            (answer) => {
                res.writeHead(answer.statusCode, answer.headers);
                answer.pipe(res);
            });
        forward.on('error', () => res.destroy());
        req.pipe(forward);
    }
}
