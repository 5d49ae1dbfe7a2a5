// Plays the game in the page's canvas when the address names no driver script: ?lang= and
// ?seed= are the command line's options of the same names (as are ?clock= and ?store=). The
// game's own window code (SDL2 on WebGL 2) sizes the canvas's pixels to the device's, takes
// its touches and clicks, and runs a frame on each animation frame; this file only starts it
// and lets sound begin with the first touch.
'use strict';

const gameParams = new URLSearchParams(location.search);

// The player's data is kept in the page's lasting store (store-page.js) unless ?store= names
// another (`:memory:` plays with nothing kept; `idb` names the lasting one, as on the driver
// page).
const gameKeepsStore = !gameParams.has('store') || gameParams.get('store') === 'idb';

function gameArguments() {
  const args = [];
  for (const name of ['seed', 'lang', 'clock', 'store']) {
    if (gameParams.has(name) && name !== 'store') args.push('--' + name, gameParams.get(name));
  }
  args.push('--store', gameKeepsStore ? lottoStore.path : gameParams.get('store'));
  return args;
}

// Browsers start a page's sound only from a touch, a click or a key: the game opens its sound
// after the first one, and a sound made earlier (a browser without navigator.userActivation)
// is woken up here.
function gameWakeSound() {
  const audio = Module.gameAudio && Module.gameAudio.context;
  if (audio && audio.state === 'suspended') audio.resume();
}

async function gameStart() {
  // The store's copy is read before the game reads its first setting.
  if (gameKeepsStore) await lottoStore.load();
  for (const type of ['pointerup', 'touchend', 'click', 'keydown']) {
    window.addEventListener(type, gameWakeSound, {capture: true, passive: true});
  }
  // A long press must not open the browser's menu over the game.
  Module.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  let status;
  try {
    status = Module.callMain(gameArguments());
  } catch (e) {
    status = typeof e.status === 'number' ? e.status : 1;
    if (typeof e.status !== 'number') console.error('the game stopped: ' + e);
  }
  if (status !== 0) console.error('the game could not start (exit ' + status + ')');
}

if (!gameParams.has('script')) {
  document.body.classList.add('playing');
  document.title = 'Lucky Ball Machine';
  Module.canvas = document.getElementById('canvas');
  Module.onRuntimeInitialized = gameStart;
}
