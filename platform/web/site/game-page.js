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

// The game's QUIT ends its frames (platform/desktop/DesktopWindow.cpp) and calls here. A page
// cannot close its own tab, and a canvas left on its last frame looks like a dead game, so the
// page leaves the game as a web page would: back to the page the player came from, or, opened
// on its own (an address typed, a bookmark, an installed app's start), the game starts afresh
// with its logo and intro, as an app opened again does.
// "Came from a page" is an entry before this one (history.length > 1) and a page that sent the
// player here (document.referrer: a link followed, not an address typed, a bookmark or a
// reload of one of those). Either alone is not enough: a link opened in a new tab has a
// referrer and nothing before it; an address typed in a used tab has pages before it that the
// player left on purpose, and no referrer. Where both hold and still nothing comes before (a
// new tab from a link, gone forward and back) the back does nothing, so unless the page is
// gone (pagehide) a moment later it starts the game afresh.
const gameBackWait = 3000;  // ms for the back navigation to take the page away
const gameStoreWait = 2000;  // ms at most for the last writes to be kept
let gameQuit = false;

function gameCameFromPage() {
  return history.length > 1 && document.referrer !== '';
}

async function gameLeave() {
  gameQuit = true;
  // The quit's own writes (the last play date) are kept before the page goes.
  if (gameKeepsStore) {
    await Promise.race([lottoStore.settled(),
                        new Promise((done) => setTimeout(done, gameStoreWait))]);
  }
  if (!gameCameFromPage()) {
    location.reload();
    return;
  }
  const fallback = setTimeout(() => location.reload(), gameBackWait);
  window.addEventListener('pagehide', () => clearTimeout(fallback), {once: true});
  history.back();
}

// A page the browser kept when the player left it (the back/forward cache) comes back with its
// frames ended: going forward to it after a QUIT starts the game afresh.
window.addEventListener('pageshow', (event) => {
  if (event.persisted && gameQuit) location.reload();
});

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
  Module.onGameQuit = gameLeave;
}
