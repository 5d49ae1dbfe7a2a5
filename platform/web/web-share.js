// The page's share sheet, the browser's half (platform/web/WebShareSheet.h has the game's):
// makes the game's picture a PNG through a canvas and offers it through the browser's own
// share sheet (the Web Share API with a file) where the browser can share files, or as a
// download otherwise. Answers with what happened, the numbers of WebShareOutcome:
//   0 shared through the sheet   1 downloaded   2 the player cancelled the sheet
//   3 the sheet failed           4 the download failed
// Linked into the page's program with --pre-js, so the program's code sees lottoWebShare.
var lottoWebShare = (function () {
  'use strict';
  const SHARED_BY_SHEET = 0;
  const DOWNLOADED = 1;
  const CANCELLED = 2;
  const SHEET_FAILED = 3;
  const DOWNLOAD_FAILED = 4;

  // picture: {pixels (RGBA bytes, rows from the top), width, height}
  function pngOf(picture) {
    const canvas = document.createElement('canvas');
    canvas.width = picture.width;
    canvas.height = picture.height;
    const pixels = new Uint8ClampedArray(picture.pixels.buffer, picture.pixels.byteOffset,
      picture.width * picture.height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, picture.width, picture.height), 0, 0);
    return new Promise((done, fail) => canvas.toBlob(
      (blob) => blob ? done(blob) : fail(new Error('the canvas made no PNG')), 'image/png'));
  }

  function download(blob, fileName) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has its own copy by then; a minute is plenty for a slow disk.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // offer: {pixels, width, height, fileName, title, text}; resolves to an outcome.
  async function offer(offer) {
    let blob;
    try {
      blob = await pngOf(offer);
    } catch (e) {
      console.warn('share: cannot make the picture: ' + e.message);
      return canShareFiles() ? SHEET_FAILED : DOWNLOAD_FAILED;
    }
    const file = new File([blob], offer.fileName, {type: 'image/png'});
    if (canShareFiles([file])) {
      try {
        await navigator.share({files: [file], title: offer.title, text: offer.text});
        return SHARED_BY_SHEET;
      } catch (e) {
        if (e.name === 'AbortError') return CANCELLED;
        // NotAllowedError: the browser wants a tap just before the sheet, and the game's
        // picture came too late after it; the download needs none.
        if (e.name !== 'NotAllowedError') {
          console.warn('share: the share sheet failed: ' + e.name + ': ' + e.message);
          return SHEET_FAILED;
        }
      }
    }
    try {
      download(blob, offer.fileName);
      return DOWNLOADED;
    } catch (e) {
      console.warn('share: the download failed: ' + e.message);
      return DOWNLOAD_FAILED;
    }
  }

  function canShareFiles(files) {
    if (typeof navigator.share !== 'function' || typeof navigator.canShare !== 'function') return false;
    try {
      return navigator.canShare({files: files || [new File([], 'x.png', {type: 'image/png'})]});
    } catch (e) {
      return false;
    }
  }

  return {offer};
})();
