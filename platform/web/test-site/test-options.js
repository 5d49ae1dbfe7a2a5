// The test site's options (build-web/test-site only; the played site takes nothing but ?lang=):
// ?seed=, ?clock= and ?store= are the command line's options of the same names, for the game
// in the canvas as for a driver script (?script=URL, driver-page.js). `?store=idb`, or no
// ?store= on the played page, plays with the page's lasting store (store-page.js); another
// value (`:memory:`) plays with nothing kept. game-page.js reads `lottoTestSite`.
'use strict';

window.lottoTestSite = (() => {
  const params = new URLSearchParams(location.search);
  const args = [];
  for (const name of ['seed', 'clock']) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  }
  const store = params.has('store') && params.get('store') !== 'idb' ? params.get('store') : null;
  return {driver: params.has('script'), arguments: args, store};
})();
