// Starts the game in the page's canvas: the loading screen's progress (the wasm and the data
// file as they arrive) and its failure with a Retry; the sound, unlocked by the first touch;
// the one tab that plays on the player's store (store-page.js) and the notice in the others.
// The address takes only ?lang=ko|en, the command line's option of that name. The game's own
// window code (SDL2 on WebGL 2) sizes the canvas's pixels to the device's, takes its touches
// and clicks, and runs a frame on each animation frame.
// The test site (build-web/test-site) loads its scripts before this one: `lottoTestSite`
// then adds the options a test sets in the address, or plays a driver script instead.
'use strict';

var Module = window.Module || {};
const gameTest = window.lottoTestSite || null;
const gameDriver = gameTest !== null && gameTest.driver;

// --- Console: the game's log lines by their level ------------------------------------------
// A line of the game's log starts with its level ("[error] ...", platform/core/Log.cpp): an
// error or a warning goes to the console as one, so a page that checks its console sees it.
function gameLogLine(line) {
  if (/^\[(error|fatal)\]/.test(line)) console.error(line);
  else if (/^\[warn(ing)?\]/.test(line)) console.warn(line);
  else console.log(line);
}

// --- The loading screen ----------------------------------------------------------------------
const gameLoading = {
  element: document.getElementById('loading'),
  fill: document.getElementById('loading-fill'),
  bar: document.getElementById('loading-bar'),
  text: document.getElementById('loading-text'),
  done: {wasm: 0, data: 0},
  failed: false,
};

// The share of the download so far, each file counted by its size in the build.
function gameProgress(file, fraction) {
  const sizes = PAGE.sizes;
  gameLoading.done[file] = Math.max(0, Math.min(1, fraction));
  const total = (sizes.wasm || 1) + (sizes.data || 1);
  const share = (gameLoading.done.wasm * (sizes.wasm || 1) + gameLoading.done.data * (sizes.data || 1)) / total;
  const percent = Math.round(share * 100);
  gameLoading.fill.style.transform = 'scaleX(' + percent / 100 + ')';
  gameLoading.bar.setAttribute('aria-valuenow', String(percent));
}

// The download or the start failed: the message in the player's language and a Retry that
// loads the page again. The first failure is the one shown.
function gameFail(key, detail) {
  if (gameLoading.failed || document.body.classList.contains('started')) return;
  gameLoading.failed = true;
  console.error('the game did not ' + (key === 'loadFailed' ? 'load' : 'start') + ': ' + detail);
  gameLoading.element.classList.add('failed');
  gameLoading.text.textContent = pageText(key);
  document.getElementById('loading-retry').focus();
}

document.getElementById('loading-retry').addEventListener('click', () => location.reload());

// emscripten's data loader reports "Downloading data... (loaded/total)".
function gameStatus(text) {
  const counted = /\((\d+)\/(\d+)\)/.exec(text || '');
  if (counted && Number(counted[2]) > 0) gameProgress('data', Number(counted[1]) / Number(counted[2]));
}

// The wasm is fetched here rather than by emscripten's loader, to count its bytes as they
// stream into the compiler.
function gameInstantiate(imports, receive) {
  const total = PAGE.sizes.wasm || 0;
  fetch('lotto-machine-page.wasm', {credentials: 'same-origin'})
    .then((response) => {
      if (!response.ok) throw new Error('lotto-machine-page.wasm: HTTP ' + response.status);
      let loaded = 0;
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        async pull(controller) {
          const {done, value} = await reader.read();
          if (done) {
            gameProgress('wasm', 1);
            controller.close();
            return;
          }
          loaded += value.length;
          if (total) gameProgress('wasm', loaded / total);
          controller.enqueue(value);
        },
      });
      const streamed = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
      return WebAssembly.instantiateStreaming(streamed, imports);
    })
    .then((result) => receive(result.instance, result.module))
    .catch((e) => gameFail('loadFailed', e.message || String(e)));
  return {};
}

// Until the game runs, an uncaught error is the loader's (the data file's request failed, the
// program would not compile).
function gameLoadError(event) {
  const message = event.message || (event.error && event.error.message) || 'unknown error';
  gameFail(/NetworkError|HTTP|: http/.test(message) ? 'loadFailed' : 'startFailed', message);
}

// --- Sound: unlocked by the first touch --------------------------------------------------------
// A browser lets a page's sound start only inside the handler of a touch's end, a click or a
// key. The game handles a touch in its next frame, after that handler: so the page makes the
// sound's context here, in the first such handler, before the game sees the touch, and tells
// the game's sound (platform/web/WebAudio.cpp), which plays the click the touch made.
// A touch's pointerdown may not start sound; its touchend (or pointerup) may.
function gameUnlockSound(event) {
  if (event.type === 'pointerdown' && event.pointerType !== 'mouse') return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  if (!Module.gameAudioContext) Module.gameAudioContext = new Context();
  const context = Module.gameAudioContext;
  if (context.state === 'suspended') context.resume();
  for (const type of gameUnlockEvents) window.removeEventListener(type, gameUnlockSound, true);
  if (typeof Module._lotto_audio_unlocked === 'function') Module._lotto_audio_unlocked();
}
const gameUnlockEvents = ['pointerdown', 'pointerup', 'touchend', 'keydown'];

// A context the browser suspended later (a call, another app) wakes with the next touch.
function gameWakeSound() {
  const context = Module.gameAudioContext;
  if (context && context.state === 'suspended') context.resume();
}

// --- A tab the game asked for during a touch -------------------------------------------------
// The game takes a touch at its start, when the browser does not yet let the page open a tab
// (platform/web/WebUrlOpener.cpp): the tab opens here, in the handler of the touch's end, and a
// refusal (a popup blocker) goes back to the game, which tells the player.
const gameTabPatience = 3000;  // ms a link waits for its touch's end

function gameOpenPendingTab(event) {
  const url = Module.gamePendingTab;
  if (!url) return;
  Module.gamePendingTab = null;
  // A cancelled touch, or one held far too long, opens nothing on a later touch.
  const late = performance.now() - Module.gamePendingTabAt > gameTabPatience;
  let tab = null;
  try {
    if (event.type !== 'touchcancel' && !late) tab = window.open(url, '_blank');
  } catch (e) {
    console.warn('the page could not open a tab: ' + e.message);
  }
  if (tab) {
    try {
      tab.opener = null;
    } catch (e) {
      // a tab of another origin may refuse; it has no handle worth keeping anyway
    }
    console.log('[info] opened ' + url + ' in a new tab');
    return;
  }
  Module.ccall('lotto_tab_refused', null, ['string'], [url]);
}

// --- QUIT ------------------------------------------------------------------------------------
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
  if (gameKeepsStore()) {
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

// --- One tab plays -----------------------------------------------------------------------------
// The player's data is one store for every tab of the game: one tab holds it and plays. The
// others show a notice with "Play here", which asks the playing tab to keep its last writes
// and step aside; that tab then shows the notice itself, its game held still. A tab whose
// game stepped aside plays again by loading afresh (its game's state is older than the store).
const gamePlayHereFlag = 'lotto-machine-play-here';
let gameStarted = false;
let gameSteppedAside = false;
const gameNotice = {
  element: document.getElementById('notice'),
  text: document.getElementById('notice-text'),
  button: document.getElementById('notice-button'),
};

// The loading screen goes behind the game, out of reach of touches and screen readers.
function gameHideLoading() {
  document.body.classList.add('started');
  gameLoading.element.setAttribute('aria-hidden', 'true');
  gameLoading.element.inert = true;
}

function gameShowNotice(textKey, buttonKey, action) {
  gameNotice.element.classList.remove('offer');
  document.getElementById('notice-later').hidden = true;  // only the new version's offer waits
  gameNotice.text.textContent = pageText(textKey);
  gameNotice.button.textContent = pageText(buttonKey);
  gameNotice.button.onclick = action;
  gameNotice.button.disabled = false;
  gameNotice.element.hidden = false;
  gameHideLoading();  // the notice stands in for the loading screen
}

function gameHideNotice() {
  gameNotice.element.hidden = true;
}

function gameKeepsStore() {
  return !gameTest || gameTest.store === null;
}

function gameShowOtherTab() {
  gameShowNotice('otherTab', 'playHere', () => {
    gameNotice.button.disabled = true;
    if (gameStarted) {
      sessionStorage.setItem(gamePlayHereFlag, '1');
      location.reload();
      return;
    }
    lottoStore.takeOver().then(gameHeld);
  });
}

// The playing tab is asked to step aside: its game stops, its last writes are kept, and only
// then does it let go of the store.
async function gameStepAside() {
  gameSteppedAside = true;
  if (gameStarted && typeof Module.pauseMainLoop === 'function') Module.pauseMainLoop();
  gameShowOtherTab();
  await lottoStore.settled();
}

function gameHeld() {
  gameHolding = true;
  gameHideNotice();
  gameSteppedAside = false;
  document.body.classList.remove('started');  // the loading screen again, until this tab's game runs
  gameLoading.element.removeAttribute('aria-hidden');
  gameLoading.element.inert = false;
  gameRun();
}

// --- Start -----------------------------------------------------------------------------------
// The program's loader (preloaded by the page's head) runs once the loading screen has
// painted: run earlier, its evaluation and the wasm's and data's requests come before the
// first paint, and on a fast connection the screen would wait for the downloads it is there to
// cover. The paint is the browser's first contentful paint. A tab in the background paints
// nothing: there the loader runs at once. The driver page shows nothing to paint and runs it
// on its first frame; a browser that reports no paint, after its first frame. The timer only
// keeps a paint never reported from holding the game back for good.
const gameLoadPatience = 3000;  // ms
function gameLoadProgramAfterPaint() {
  let loading = false;
  const load = () => {
    if (loading) return;
    loading = true;
    const script = document.createElement('script');
    script.src = 'lotto-machine-page.js';
    script.onerror = () => gameFail('loadFailed', 'lotto-machine-page.js: the request failed');
    document.body.appendChild(script);
  };
  setTimeout(load, gameLoadPatience);
  if (gameDriver || typeof PerformanceObserver !== 'function' ||
      !(PerformanceObserver.supportedEntryTypes || []).includes('paint')) {
    requestAnimationFrame(() => setTimeout(load, 0));
    return;
  }
  const loadWhenHidden = () => {
    if (document.visibilityState === 'hidden') load();
  };
  loadWhenHidden();
  document.addEventListener('visibilitychange', loadWhenHidden);
  new PerformanceObserver((entries, observer) => {
    if (!entries.getEntriesByName('first-contentful-paint').length) return;
    observer.disconnect();
    load();
  }).observe({type: 'paint', buffered: true});
}

function gameArguments() {
  const args = [];
  const lang = new URLSearchParams(location.search).get('lang');
  if (lang === 'ko' || lang === 'en') args.push('--lang', lang);
  if (gameTest) args.push(...gameTest.arguments);
  args.push('--store', gameKeepsStore() ? lottoStore.path : gameTest.store);
  return args;
}

let gameRuntimeReady = false;
let gameHolding = false;

function gameRuntimeUp() {
  gameRuntimeReady = true;
  gameRun();
}

// Runs main once the program is up and this tab holds the store.
async function gameRun() {
  if (!gameRuntimeReady || gameStarted || gameLoading.failed) return;
  if (gameKeepsStore() && !gameHolding) return;
  gameStarted = true;
  // The store's copy is read before the game reads its first setting.
  if (gameKeepsStore()) await lottoStore.load();
  if (gameSteppedAside) return;
  // A long press must not open the browser's menu over the game.
  Module.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  let status;
  try {
    status = Module.callMain(gameArguments());
  } catch (e) {
    status = typeof e.status === 'number' ? e.status : 1;
    if (typeof e.status !== 'number') console.error('the game stopped: ' + e);
  }
  if (status !== 0) {
    gameFail('startFailed', 'exit ' + status);
    return;
  }
  window.removeEventListener('error', gameLoadError);
  // The game has drawn its first frame by the second animation frame after main.
  requestAnimationFrame(() => requestAnimationFrame(gameHideLoading));
}

async function gameClaimStore() {
  if (!gameKeepsStore()) return;
  lottoStore.onStepAside = gameStepAside;
  const asked = sessionStorage.getItem(gamePlayHereFlag) === '1';
  sessionStorage.removeItem(gamePlayHereFlag);
  if (asked) {
    await lottoStore.takeOver();
  } else if (!(await lottoStore.hold())) {
    gameShowOtherTab();
    return;
  }
  gameHolding = true;
  gameRun();
}

if (gameDriver) {
  gameHideLoading();
} else {
  document.body.classList.add('playing');
  Module.canvas = document.getElementById('canvas');
  Module.printErr = gameLogLine;
  Module.setStatus = gameStatus;
  Module.instantiateWasm = gameInstantiate;
  Module.onAbort = (what) => gameFail('startFailed', String(what));
  Module.onRuntimeInitialized = gameRuntimeUp;
  Module.onGameQuit = gameLeave;
  window.addEventListener('error', gameLoadError);
  for (const type of gameUnlockEvents) {
    window.addEventListener(type, gameUnlockSound, {capture: true, passive: true});
  }
  for (const type of ['pointerup', 'touchend', 'click', 'keydown']) {
    window.addEventListener(type, gameWakeSound, {capture: true, passive: true});
    window.addEventListener(type, gameOpenPendingTab, {capture: true, passive: true});
  }
  window.addEventListener('touchcancel', gameOpenPendingTab, {capture: true, passive: true});
  // The data loader asks for its file's progress only when it can show it.
  gameProgress('data', 0);
  gameClaimStore();
}
gameLoadProgramAfterPaint();
