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

// The browser takes tens of milliseconds to make a WebGL context, and as long again for an audio
// context. Made here, while the game downloads, they are not made in the game's start, which holds
// the page's first frame; the game takes them up as its own (emscripten's preinitialised context,
// SDL's audio context). The attributes are those the game's renderer asks for. Should either not be
// ready in time, the game makes its own as before.
setTimeout(function () {
  if (!Module.preinitializedWebGLContext && Module.canvas) {
    var gl = Module.canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
    // Enabling the extensions (emscripten enables every one there is) costs as much again.
    if (gl) (gl.getSupportedExtensions() || []).forEach(function (name) { gl.getExtension(name); });
    Module.preinitializedWebGLContext = gl || undefined;
  }
  Module.SDL2 = Module.SDL2 || {};
  if (!Module.SDL2.audioContext) {
    var Context = typeof AudioContext !== 'undefined' ? AudioContext : typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
    if (Context) Module.SDL2.audioContext = new Context();
  }
}, 0);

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

// Every tab of the page holds its own copy of the stores and writes it whole to the browser's storage: a
// tab that had not heard of another's best score would write it away. So each flush's changes go to the
// other tabs at once, which take what they do not have yet (a best only if it is higher) and flush it.
Module.skewOutbox = [];
Module.skewAnnounceCommitted = function (key, change, value) {
  Module.skewOutbox.push({ key: key, change: change, value: value });
};
Module.skewChannel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('skewpoise-store') : null;
if (Module.skewChannel) {
  Module.skewChannel.onmessage = function (event) {
    if (!Module.calledRun) return;
    var changed = 0;
    event.data.forEach(function (c) {
      changed |= Module.ccall('skewpoise_store_apply', 'number', ['string', 'number', 'number'], [c.key, c.change, c.value]);
    });
    if (changed) Module.ccall('skewpoise_store_flush', null, [], []);
  };
}

// A page that is hidden or left may never be shown again (a reload, a closed tab, a phone that drops it):
// save as a pause does, without waiting for the page to lose focus.
function skewSaveOnLeaving() {
  if (Module.calledRun) Module.ccall('skewpoise_save', null, [], []);
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') skewSaveOnLeaving();
});
window.addEventListener('pagehide', skewSaveOnLeaving);

// Called after every store flush. One copy runs at a time; a flush during a copy asks for one more.
Module.skewSyncs = 0;
Module.skewSyncPersistentFiles = function () {
  if (Module.skewOutbox.length) {
    if (Module.skewChannel) Module.skewChannel.postMessage(Module.skewOutbox);
    Module.skewOutbox = [];
  }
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
