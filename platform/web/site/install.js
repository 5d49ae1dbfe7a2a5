// Makes the played page installable and playable offline: registers the service worker once
// the page has loaded, so its downloads wait for the game's own. A driver run
// (?script=URL) plays from the network, as a test wants it. Browsers without service
// workers, or pages not from a secure origin, play as before.
'use strict';

if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('script')) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((e) => {
      console.warn('the page will not play offline: ' + e.message);
    });
  });
}
