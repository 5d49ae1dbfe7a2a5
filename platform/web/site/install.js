// Makes the played page installable and playable offline: registers the service worker once
// the game's program is up, so the worker's downloads of the page's files come after the
// page's own (the wasm and data are fetched after the page's load event) and a page whose
// program never starts is not kept. A driver run (?script=URL) plays from the network, as a
// test wants it. Browsers without service workers, or pages not from a secure origin, play
// as before.
'use strict';

if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('script')) {
  const registerWhenUp = () => {
    if (typeof Module !== 'object' || !Module.calledRun) return setTimeout(registerWhenUp, 200);
    navigator.serviceWorker.register('sw.js').catch((e) => {
      console.warn('the page will not play offline: ' + e.message);
    });
  };
  window.addEventListener('load', registerWhenUp);
}
