// Tells the game the screen's shape beyond the canvas's size: the safe area's insets (what a
// notch, rounded corners or a home bar cover, with viewport-fit=cover) in CSS pixels, and
// whether the screen is a phone's or a tablet's touch screen (its main pointer is a finger).
// The game's window reads Module.safeArea and Module.touchScreen each frame
// (platform/desktop/DesktopWindow.cpp): it lays the game out inside the safe area and, on a
// touch screen held sideways, asks for it upright.
'use strict';

window.Module = window.Module || {};

(() => {
  // env(safe-area-inset-*) is known to CSS only: an invisible element padded by it tells.
  const probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
      'pointer-events:none;padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
      'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
  const coarse = matchMedia('(pointer: coarse)');

  function measure() {
    const style = getComputedStyle(probe);
    Module.safeArea = {
      top: parseFloat(style.paddingTop) || 0,
      right: parseFloat(style.paddingRight) || 0,
      bottom: parseFloat(style.paddingBottom) || 0,
      left: parseFloat(style.paddingLeft) || 0,
    };
    Module.touchScreen = coarse.matches;
  }

  function start() {
    document.body.appendChild(probe);
    measure();
    // A turn, a resize or a browser's bar changes the insets; a quiet check a second covers
    // what sends no event (an emulated safe area).
    for (const type of ['resize', 'orientationchange']) window.addEventListener(type, measure);
    coarse.addEventListener('change', measure);
    setInterval(measure, 1000);
  }

  if (document.body) start();
  else document.addEventListener('DOMContentLoaded', start);
})();
