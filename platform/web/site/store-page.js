// The page's settings store, kept in the browser's IndexedDB. The game's SQLite store is a
// file of the page's memory file system in `lottoStore.folder`; IndexedDB keeps a copy of
// that whole folder (the store file, and any damaged file the store set aside), one record
// per file, in the database "lotto-machine-store", with a generation number that counts the
// copies.
//
// - One tab at a time plays on the store: `await lottoStore.hold()` takes the store's Web
//   Lock if no other tab of the game holds it (true), else false; `lottoStore.takeOver()` asks
//   the tab that holds it to step aside (a BroadcastChannel message) and resolves once this tab
//   holds it. The holder, asked, runs `lottoStore.onStepAside` (the page stops its game), keeps
//   every write it has made (settled()) and only then lets go. A browser without Web Locks
//   plays in every tab, and the generation below keeps one tab from overwriting another.
// - Before the game starts: `await lottoStore.load()`, then start main with `--store
//   lottoStore.path`. load() fills the folder from the copy and then writes a probe beside it
//   (never the copy, nor its generation: a load is not a save), so that a browser that reads
//   but will not write (a full quota) is found before the game starts. It never rejects: when IndexedDB is missing or refuses (private browsing, storage
//   off), `loaded()` is false, `problem()` says why, and the game runs with a memory store and
//   tells the player; when only the writing fails, the game plays with the player's data and
//   tells them that nothing new is kept.
// - After every commit the game calls `requestCopy()` (platform/web/WebStore.cpp). A copy
//   reads the folder at once, between two of the game's tasks, where no SQLite transaction is
//   open, so the files are one committed state; it writes them in one readwrite transaction
//   that replaces the whole copy, so a reload or a closed browser leaves the old copy or the
//   new one, never a mix. Copies run one at a time; commits made while one runs are served by
//   one more copy after it.
// - A write is acknowledged once a copy begun after it has completed: `settled()` resolves
//   when no copy runs or waits. A copy that fails (a full quota) sets `problem()`, which the
//   game reports with a toast; the next commit tries again with the whole folder.
// - Two tabs of the game each play on a copy of their own. A copy is written only while the
//   generation is still the one this tab loaded or last wrote, so the tab that saves second
//   is refused (and says so) instead of throwing away what the first one kept.
'use strict';

const lottoStore = (() => {
  const folder = '/persist';
  const databaseName = 'lotto-machine-store';
  const filesName = 'files';
  const stateName = 'state';
  let database = null;
  let generation = 0;  // of the copy this tab loaded or last wrote
  let problem = 'the store was not loaded';
  let copying = false;
  let again = false;
  let waiters = [];
  // What the copies took, for the figures in docs/web.md.
  const figures = {loadMs: 0, copies: 0, failures: 0, lastMs: 0, totalMs: 0, maxMs: 0, bytes: 0};

  function describe(error) {
    if (!error) return 'unknown error';
    const name = error.name && error.name !== 'Error' ? error.name + ': ' : '';
    return name + (error.message || String(error));
  }

  function report(what) {
    console.error('[error] Settings store ' + folder + ': ' + what);
  }

  // The store's lock: the tab that holds it plays. `letGo` ends the hold.
  const lockName = 'lotto-machine-store';
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;
  let letGo = null;
  const api = {onStepAside: null};

  function lockRequest(options) {
    return new Promise((resolve) => {
      navigator.locks.request(lockName, options, (lock) => {
        if (!lock) {
          resolve(false);
          return null;
        }
        resolve(true);
        return new Promise((release) => { letGo = release; });
      }).catch((e) => {
        console.warn('the store\'s lock failed, playing without it: ' + describe(e));
        resolve(true);
      });
    });
  }

  function hold() {
    if (!navigator.locks) return Promise.resolve(true);
    return lockRequest({ifAvailable: true});
  }

  function takeOver() {
    if (!navigator.locks) return Promise.resolve(true);
    const held = lockRequest({});
    if (channel) channel.postMessage({type: 'step-aside'});
    return held;
  }

  if (channel) {
    channel.onmessage = async (event) => {
      if (!event.data || event.data.type !== 'step-aside' || !letGo) return;
      const release = letGo;
      letGo = null;
      if (api.onStepAside) await api.onStepAside();
      await settled();
      database = null;  // nothing more is copied from this tab
      release();
    };
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        reject(new Error('IndexedDB is not available'));
        return;
      }
      let request;
      try {
        request = indexedDB.open(databaseName, 1);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = () => {
        for (const name of [filesName, stateName]) {
          if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name);
        }
      };
      request.onsuccess = () => {
        // A later build that changes the database's layout asks the open pages to let go:
        // this page's later copies then fail and say so, rather than block the new one.
        request.result.onversionchange = () => request.result.close();
        resolve(request.result);
      };
      request.onerror = (event) => {
        event.preventDefault();
        reject(request.error || new Error('IndexedDB refused to open'));
      };
      request.onblocked = () => reject(new Error('another page holds an older store open'));
    });
  }

  // The copy's generation and every [name, bytes] of it, read in one transaction.
  function readCopy(db) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction([filesName, stateName], 'readonly');
      const files = transaction.objectStore(filesName);
      const names = files.getAllKeys();
      const contents = files.getAll();
      const counted = transaction.objectStore(stateName).get('generation');
      transaction.oncomplete = () => resolve({
        generation: counted.result || 0,
        files: names.result.map((name, k) => [name, contents.result[k]]),
      });
      transaction.onabort = () => reject(transaction.error || new Error('reading was aborted'));
    });
  }

  // Every file under the folder as [name relative to it, a copy of its bytes].
  function snapshot() {
    const FS = Module.FS;
    const files = [];
    const visit = (relative) => {
      for (const entry of FS.readdir(folder + relative)) {
        if (entry === '.' || entry === '..') continue;
        const name = relative + '/' + entry;
        const mode = FS.stat(folder + name).mode;
        if (FS.isDir(mode)) visit(name);
        else if (FS.isFile(mode)) files.push([name.slice(1), FS.readFile(folder + name)]);
      }
    };
    visit('');
    return files;
  }

  async function load() {
    const FS = Module.FS;
    FS.mkdirTree(folder);
    const started = performance.now();
    try {
      const db = await openDatabase();
      const copy = await readCopy(db);
      generation = copy.generation;
      for (const [name, bytes] of copy.files) {
        const path = folder + '/' + name;
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes);
      }
      database = db;
    } catch (e) {
      problem = describe(e);
      report('the browser keeps no data for the page: ' + problem);
      return problem;
    }
    const result = await probe();
    figures.loadMs = performance.now() - started;
    return result;
  }

  // Whether the browser takes a write: a record of its own, beside the copy.
  function probe() {
    return new Promise((resolve) => {
      let transaction;
      try {
        transaction = database.transaction([stateName], 'readwrite');
        transaction.objectStore(stateName).put(Date.now(), 'probe');
      } catch (e) {
        problem = 'the browser takes no writes: ' + describe(e);
        report(problem);
        resolve(problem);
        return;
      }
      transaction.oncomplete = () => {
        problem = '';
        resolve(problem);
      };
      transaction.onabort = () => {
        problem = 'the browser takes no writes: ' + describe(transaction.error);
        report(problem);
        resolve(problem);
      };
    });
  }

  function finish(error, started) {
    const ms = performance.now() - started;
    figures.copies += 1;
    figures.lastMs = ms;
    figures.totalMs += ms;
    figures.maxMs = Math.max(figures.maxMs, ms);
    if (error) {
      figures.failures += 1;
      problem = 'a copy failed: ' + describe(error);
      report(problem);
    } else {
      problem = '';
    }
    copying = false;
    if (again) {
      copy();
      return;
    }
    const settledNow = waiters;
    waiters = [];
    for (const resolve of settledNow) resolve(problem);
  }

  function copy() {
    copying = true;
    again = false;
    const started = performance.now();
    let transaction = null;
    let refused = null;
    try {
      const files = snapshot();
      // strict: the browser flushes the copy to its disk before it reports it complete, as
      // the desktop store syncs before a commit returns.
      transaction =
          database.transaction([filesName, stateName], 'readwrite', {durability: 'strict'});
      const state = transaction.objectStore(stateName);
      const counted = state.get('generation');
      counted.onsuccess = () => {
        if ((counted.result || 0) !== generation) {
          refused = new Error('another tab of the game saved since this one loaded; ' +
                              'reload this tab to play on with what it saved');
          transaction.abort();
          return;
        }
        const store = transaction.objectStore(filesName);
        store.clear();
        figures.bytes = 0;
        for (const [name, bytes] of files) {
          store.put(bytes, name);
          figures.bytes += bytes.length;
        }
        state.put(generation + 1, 'generation');
      };
    } catch (e) {
      if (transaction) {
        try {
          transaction.abort();
        } catch (ignored) {
          // already finished
        }
      }
      finish(e, started);
      return;
    }
    transaction.oncomplete = () => {
      generation += 1;
      finish(null, started);
    };
    transaction.onabort = () =>
      finish(refused || transaction.error || new Error('the copy was aborted'), started);
  }

  function requestCopy() {
    if (!database) return;  // nothing was loaded: there is nowhere to copy to
    if (copying) {
      again = true;
      return;
    }
    copy();
  }

  function settled() {
    if (!copying) return Promise.resolve(problem);
    return new Promise((resolve) => waiters.push(resolve));
  }

  return Object.assign(api, {
    folder,
    path: folder + '/settings.db',
    databaseName,
    load,
    requestCopy,
    settled,
    loaded: () => database !== null,
    busy: () => copying,
    problem: () => problem,
    figures,
    hold,
    takeOver,
  });
})();
