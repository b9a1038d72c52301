// The setting most suites run in: the built site served on loopback and one browser.
import { after, before } from 'node:test';

import { LaunchBrowser } from './browser.mjs';
import { SiteServer } from './servers.mjs';

/// Starts the site and a browser before the enclosing suite's cases and closes both after them.
/// The returned object's `site` and `browser` are set while the cases run.
export function SiteAndBrowser() {
    const shared = { site: undefined, browser: undefined };
    before(async () => {
        shared.site = await new SiteServer().Start();
        shared.browser = await LaunchBrowser();
    });
    after(async () => {
        await shared.browser?.close();
        await shared.site?.Stop();
    });
    return shared;
}
