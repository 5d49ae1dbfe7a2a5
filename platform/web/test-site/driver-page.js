// The test site's driver page: plays a driver script in the page the way `lotto-machine
// --headless --script FILE` does: ?script=URL names it; ?seed=, ?lang=, ?clock= and ?store=
// are the command line's options of the same names (the store is in memory unless given). `?store=idb` plays with the
// page's lasting store (store-page.js: kept in IndexedDB across reloads), which is loaded
// before the script starts. Every output line goes into <pre id="driver-output"> and to the
// console; the log goes to the console only. When the script ends (and, with the lasting
// store, its writes are kept) the title says `driver: exit N`, so a headless browser's
// --dump-dom shows the finished run.
'use strict';

if (window.lottoTestSite.driver) {
const driverParams = new URLSearchParams(location.search);
const driverOutput = document.createElement('pre');
driverOutput.id = 'driver-output';
document.body.appendChild(driverOutput);

function driverShow(line) {
  driverOutput.textContent += line + '\n';
  console.log(line);
}

function driverFinish(status) {
  document.title = 'driver: exit ' + status;
}

const driverKeepsStore = driverParams.get('store') === 'idb';

function driverArguments(path) {
  const args = ['--headless', '--script', path];
  for (const name of ['seed', 'lang', 'clock', 'store']) {
    if (!driverParams.has(name)) continue;
    const value = name === 'store' && driverKeepsStore ? lottoStore.path : driverParams.get(name);
    args.push('--' + name, value);
  }
  return args;
}

async function driverStart() {
  const url = driverParams.get('script');
  if (!url) {
    driverShow('no script: open this page with ?script=URL');
    driverFinish(2);
    return;
  }
  let text;
  try {
    const response = await fetch(url, {cache: 'no-store'});
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    text = await response.text();
  } catch (e) {
    driverShow('cannot open script ' + url + ': ' + e.message);
    driverFinish(1);
    return;
  }
  // Under its own name, so the driver's messages name the script as natively.
  const path = '/scripts/' + (new URL(url, location.href).pathname.split('/').pop() || 'script');
  Module.FS.mkdir('/scripts');
  Module.FS.writeFile(path, text);
  if (driverKeepsStore) await lottoStore.load();
  // On a timer, not an animation frame: under a headless browser's virtual time an
  // animation frame never comes a second time.
  setTimeout(async () => {
    let status;
    try {
      status = Module.callMain(driverArguments(path));
    } catch (e) {
      status = typeof e.status === 'number' ? e.status : 1;
      if (typeof e.status !== 'number') driverShow('the game stopped: ' + e);
    }
    if (driverKeepsStore) await lottoStore.settled();
    driverFinish(status);
  }, 0);
}

// The log's errors and warnings go to the console as such.
window.Module = {
  print: driverShow,
  printErr: (line) => {
    if (/^\[(error|fatal)\]/.test(line)) console.error(line);
    else if (/^\[warn(ing)?\]/.test(line)) console.warn(line);
    else console.log(line);
  },
  onRuntimeInitialized: driverStart,
};
}
