// Runs in the page before the game starts: puts the data directory on the browser's persistent storage
// (IndexedDB), reads it back before main() runs, and turns the page address's options into the game's
// command line (?game=2&level=4, or ?leveltext=... to play a level text of one's own).
Module.arguments = (function () {
  var args = ['--data-dir', '/persistent/skewpoise', '--boot-url', location.origin];
  var query = new URLSearchParams(location.search);
  if (query.has('game')) args.push('--game', query.get('game'));
  if (query.has('level')) args.push('--level', query.get('level'));
  if (query.has('leveltext')) args.push('--level-file', '/tmp/level.txt');
  return args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var query = new URLSearchParams(location.search);
  if (query.has('leveltext')) FS.writeFile('/tmp/level.txt', query.get('leveltext'));
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('skewpoise-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('skewpoise: stored progress could not be read: ' + error);
    removeRunDependency('skewpoise-storage');
  });
});

// Called after every store flush. One copy runs at a time; a flush during a copy asks for one more.
Module.skewSyncs = 0;
Module.skewSyncPersistentFiles = function () {
  if (Module.skewSyncing) {
    Module.skewSyncAgain = true;
    return;
  }
  Module.skewSyncing = true;
  FS.syncfs(false, function (error) {
    if (error) console.warn('skewpoise: progress could not be saved: ' + error);
    Module.skewSyncing = false;
    Module.skewSyncs++;
    if (Module.skewSyncAgain) {
      Module.skewSyncAgain = false;
      Module.skewSyncPersistentFiles();
    }
  });
};
