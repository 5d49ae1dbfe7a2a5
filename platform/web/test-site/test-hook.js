// The page's read-only test hook (app/web/TestHook.h): a browser test asks the driver's
// queries about the game as it is played, and where a button is in CSS pixels, then touches
// the page there itself. window.lottoTestHook.ready turns true once the game has started.
//   lottoTestHook.query('active FinalResultUI')  -> 'true' (throws on a bad query)
//   lottoTestHook.rect('StartButton.OnClickStart') -> {x, y, width, height} in the viewport, or null
'use strict';

window.Module = window.Module || {};

(() => {
  // The layout's size, and where the window puts it in the canvas: scaled to fit, centred, as
  // the game's letterbox does (platform/desktop/Letterbox.cpp).
  const frameWidth = 720;
  const frameHeight = 1280;

  function letterbox(box) {
    const scale = Math.min(box.width / frameWidth, box.height / frameHeight);
    const width = Math.round(frameWidth * scale);
    const height = Math.round(frameHeight * scale);
    return {
      x: box.left + Math.floor((box.width - width) / 2),
      y: box.top + Math.floor((box.height - height) / 2),
      sx: width / frameWidth,
      sy: height / frameHeight,
    };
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
      const box = letterbox(canvas.getBoundingClientRect());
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
