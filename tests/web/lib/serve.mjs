// Serves a folder (default the built site) on 127.0.0.1 at a free port and prints its address
// on the first line of stdout; runs until killed. scripts/test-web.sh starts the tests' server
// with it.
//   node tests/web/lib/serve.mjs [DIR]
import {siteDir, startServer} from './browser.mjs';

const site = await startServer(process.argv[2] || siteDir);
console.log(site.url);
for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => site.close().then(() => process.exit(0)));
