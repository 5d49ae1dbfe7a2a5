// Plays a driver script in the page the way `lotto-machine --headless --script FILE` does:
// ?script=URL names it; ?seed=, ?lang=, ?clock= and ?store= are the command line's options
// of the same names (the store is in memory unless given). Every output line goes into
// <pre id="driver-output"> and to the console; the log goes to the console only. When the
// script ends the title says `driver: exit N`, so a headless browser's --dump-dom shows the
// finished run.
'use strict';

const driverParams = new URLSearchParams(location.search);
const driverOutput = document.getElementById('driver-output');

function driverShow(line) {
  driverOutput.textContent += line + '\n';
  console.log(line);
}

function driverFinish(status) {
  document.title = 'driver: exit ' + status;
}

function driverArguments(path) {
  const args = ['--headless', '--script', path];
  for (const name of ['seed', 'lang', 'clock', 'store']) {
    if (driverParams.has(name)) args.push('--' + name, driverParams.get(name));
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
  // On a timer, not an animation frame: under a headless browser's virtual time an
  // animation frame never comes a second time.
  setTimeout(() => {
    let status;
    try {
      status = Module.callMain(driverArguments(path));
    } catch (e) {
      status = typeof e.status === 'number' ? e.status : 1;
      if (typeof e.status !== 'number') driverShow('the game stopped: ' + e);
    }
    driverFinish(status);
  }, 0);
}

var Module = {
  print: driverShow,
  printErr: (line) => console.log(line),
  onRuntimeInitialized: driverStart,
};
