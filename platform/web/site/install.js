// Makes the played page installable and playable offline: registers the service worker once
// the game's program is up, so the worker's downloads of the page's files come after the
// page's own (the wasm and data are fetched after the page's load event) and a page whose
// program never starts is not kept. A driver run on the test site plays from the network, as
// a test wants it. Browsers without service workers, or pages not from a secure origin, play
// as before.
//
// A new build: the browser finds the new worker when this page registers (or navigates); it
// keeps the new build's files in a cache of its own and waits. The page then offers the new
// version ("Reload"): the tap lets the new worker take over and the page loads again, all of
// it from the new build; "Later" puts the offer away until the next load. Until then every file comes from the build the page was loaded
// from, so no page ever mixes the files of two builds.
'use strict';

(() => {
  const driver = window.lottoTestSite && window.lottoTestSite.driver;
  if (!('serviceWorker' in navigator) || driver) return;
  let reloading = false;

  function offer(worker) {
    // The first worker of a page that had none takes over by itself; nothing to offer.
    if (!navigator.serviceWorker.controller) return;
    const notice = document.getElementById('notice');
    // Another tab's notice comes first: that tab does not play here anyway.
    if (!notice.hidden) return;
    document.getElementById('notice-text').textContent = pageText('newVersion');
    const button = document.getElementById('notice-button');
    button.textContent = pageText('reload');
    button.disabled = false;
    button.onclick = () => {
      button.disabled = true;
      reloading = true;
      worker.postMessage({type: 'take-over'});
    };
    // The bar covers the game's last row of buttons: the player may put it away until the
    // next load.
    const later = document.getElementById('notice-later');
    later.textContent = pageText('later');
    later.onclick = () => {
      notice.hidden = true;
    };
    later.hidden = false;
    notice.classList.add('offer');
    notice.hidden = false;
  }

  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (reloading) location.reload();
  });

  function watch(registration) {
    if (registration.waiting) offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') offer(worker);
      });
    });
  }

  const registerWhenUp = () => {
    if (typeof Module !== 'object' || !Module.calledRun) return setTimeout(registerWhenUp, 200);
    navigator.serviceWorker.register('sw.js').then(watch, (e) => {
      console.warn('the page will not play offline: ' + e.message);
    });
  };
  window.addEventListener('load', registerWhenUp);
})();
