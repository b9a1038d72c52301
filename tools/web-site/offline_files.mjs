// Makes a built site installable and playable offline: writes its web app manifest, its
// service worker with the list and digests of every file (the version is a digest of them all),
// the worker's registration, and links them from index.html. Also has the page read the host's
// settings (config.json, written empty when there is none) before the game starts. Run again after any change to the
// site: the new version replaces the old one in players' caches on their next visit.
//
//   node offline_files.mjs SITE --theme '#RRGGBB' --background '#RRGGBB'
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// Not kept by the worker: the worker itself, and the host's own settings, which a studio may
// change without a new version of the game.
const NOT_CACHED = new Set(['sw.js', 'config.json']);

function Refuse(reason) {
    console.error(`offline_files: ${reason}`);
    console.error('usage: node offline_files.mjs SITE --theme #RRGGBB --background #RRGGBB');
    process.exit(1);
}

function Options(argv) {
    const options = { site: null, theme: null, background: null };
    for (let i = 0; i < argv.length; ++i) {
        const arg = argv[i];
        if (arg === '--theme' || arg === '--background') {
            const value = argv[++i];
            if (!/^#[0-9A-Fa-f]{6}$/.test(value ?? '')) Refuse(`${arg}: '${value}' is not a colour #RRGGBB`);
            options[arg.slice(2)] = value;
        } else if (!options.site) {
            options.site = arg;
        } else {
            Refuse(`unexpected argument '${arg}'`);
        }
    }
    if (!options.site || !options.theme || !options.background) Refuse('SITE, --theme and --background are required');
    if (!fs.existsSync(path.join(options.site, 'index.html'))) Refuse(`${options.site}: no index.html`);
    return options;
}

function Files(root, folder = '') {
    const files = [];
    for (const entry of fs.readdirSync(path.join(root, folder), { withFileTypes: true })) {
        const name = folder ? `${folder}/${entry.name}` : entry.name;
        if (entry.isDirectory()) files.push(...Files(root, name));
        else if (!NOT_CACHED.has(name)) files.push(name);
    }
    return files.sort();
}

/// index.html with the host's settings read before the game's script runs, once.
function WithHostSettings(html, script) {
    const marker = '<!-- host settings -->';
    html = html.replace(/<!-- host settings -->[\s\S]*?<!-- end -->\n?/, '');
    const tag = /<script[^>]*src="hoopdrop\.js"[^>]*><\/script>/;
    if (!tag.test(html)) Refuse('index.html does not load hoopdrop.js');
    return html.replace(tag, (found) => `${marker}\n<script>\n${script}</script>\n<!-- end -->\n${found}`);
}

/// index.html with the manifest, theme colour, icon and worker registration linked once.
function LinkedPage(html, theme) {
    const marker = '<!-- offline and install -->';
    if (html.includes(marker)) {
        html = html.replace(/<!-- offline and install -->[\s\S]*?<!-- end -->\n?/, '');
    }
    const links = `${marker}
<link rel="manifest" href="manifest.webmanifest">
<meta name="theme-color" content="${theme}">
<link rel="icon" type="image/png" sizes="192x192" href="icon-192.png">
<link rel="apple-touch-icon" href="icon-192.png">
<script src="offline.js"></script>
<!-- end -->
`;
    // The skin's colour replaces any other.
    html = html.replace(/<meta name="theme-color"[^>]*>\n?/gi, '');
    if (!/<\/head>/i.test(html)) Refuse('index.html has no </head>');
    return html.replace(/<\/head>/i, `${links}</head>`);
}

const options = Options(process.argv.slice(2));
const site = options.site;
for (const icon of ['icon-192.png', 'icon-512.png']) {
    if (!fs.existsSync(path.join(site, icon))) Refuse(`${icon} is missing: draw it with hoopdrop-icons first`);
}

const manifest = {
    name: 'hoopdrop',
    short_name: 'hoopdrop',
    description: 'Cut the rope, drop the ball through the hoop.',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    theme_color: options.theme,
    background_color: options.background,
    icons: ['192', '512'].flatMap((size) => ['any', 'maskable'].map((purpose) => ({
        src: `icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png', purpose,
    }))),
};
fs.writeFileSync(path.join(site, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);
fs.copyFileSync(path.join(here, 'offline.js'), path.join(site, 'offline.js'));
const index = path.join(site, 'index.html');
const hostSettings = fs.readFileSync(path.join(here, 'host_settings.js'), 'utf8');
fs.writeFileSync(index, WithHostSettings(LinkedPage(fs.readFileSync(index, 'utf8'), options.theme), hostSettings));
// The host's settings file, for the studio to fill in; a deployed one is never replaced.
const settings = path.join(site, 'config.json');
if (!fs.existsSync(settings)) fs.writeFileSync(settings, `${JSON.stringify({ analytics: '', portraits: '' }, null, 2)}\n`);

const digests = {};
for (const file of Files(site)) {
    digests[file] = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, file))).digest('hex');
}
const version = crypto.createHash('sha256').update(JSON.stringify(digests)).digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(here, 'service_worker.js'), 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(digests, null, 2));
fs.writeFileSync(path.join(site, 'sw.js'), worker);
console.log(`offline_files: ${Object.keys(digests).length} files, version ${version}`);
