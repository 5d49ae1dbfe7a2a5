// The page's read-only test hook (app/web/TestHook.h): a browser test asks the driver's
// queries about the game as it is played, and where a button is in CSS pixels, then touches
// the page there itself. window.lottoTestHook.ready turns true once the game has started.
//   lottoTestHook.query('active FinalResultUI')  -> 'true' (throws on a bad query)
//   lottoTestHook.rect('StartButton.OnClickStart') -> {x, y, width, height} in the viewport, or null
'use strict';

window.Module = window.Module || {};

(() => {
  // Where the stage (the layout on the canvas's own shape, platform/core/Stage.h) lies in the
  // canvas: it fills it, at one scale both ways.
  function placement(box) {
    const [width] = hook.query('stage').split(' ').map(Number);
    const scale = box.width / width;
    return {x: box.left, y: box.top, sx: scale, sy: scale};
  }

  const hook = {
    ready: false,
    query(text) {
      const answer = Module.ccall('lotto_test_query', 'string', ['string'], [text]);
      if (answer[0] === '!') throw new Error(answer.slice(1));
      return answer.slice(1);
    },
    rect(selector) {
      const value = hook.query('rect ' + selector);
      if (value === 'none') return null;
      const [x, y, width, height] = value.split(' ').map(Number);
      const canvas = Module.canvas || document.querySelector('canvas');
      const box = placement(canvas.getBoundingClientRect());
      return {x: box.x + x * box.sx, y: box.y + y * box.sy, width: width * box.sx, height: height * box.sy};
    },
  };
  window.lottoTestHook = hook;
  const previous = Module.onTestHookReady;
  Module.onTestHookReady = () => {
    hook.ready = true;
    if (previous) previous();
  };
})();
