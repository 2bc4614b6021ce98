// Runs inside neatly.js before the program starts. The data folder (saves, preferences) lives in
// memory while the game runs and is mirrored in IndexedDB: read back before main, written after every
// finished save through Module.neatlyStore.commit().
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, Module['neatlyEnv'] || {});
  var dir = Module['neatlyDataDir'] || '/data';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('neatly-data');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window may refuse it) the game still plays; progress lasts the visit.
    if (err) console.error('Could not read the saved game from IndexedDB: ' + err);
    removeRunDependency('neatly-data');
  });
});

// One copy to IndexedDB at a time; a save made while one runs is copied by the next. IDBFS writes all
// changed files of a copy in one transaction, so a stored file is always a whole one.
Module['neatlyStore'] = {
  busy: false,
  again: false,
  committed: 0,
  commit: function () {
    var store = Module['neatlyStore'];
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function (err) {
      store.busy = false;
      if (err) console.error('Could not store the saved game in IndexedDB: ' + err);
      else store.committed++;
      if (store.again) {
        store.again = false;
        store.commit();
      }
    });
  },
  // True when nothing is waiting to reach IndexedDB.
  idle: function () {
    var store = Module['neatlyStore'];
    return !store.busy && !store.again;
  }
};
