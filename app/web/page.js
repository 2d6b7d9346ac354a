// The page's side of the browser build, run before the game's own code (emcc --pre-js): the save
// folder on IndexedDB, read back before main and written back after each commit of the save and when
// the page is hidden or left; the probe the smoke test reads; a failure shown on the page.
var cinemaSaveDir = '/save';
// A save that could not be read back is never written over: the game plays, but does not keep it.
var cinemaSaveUnreadable = false;
var cinemaSyncing = false;
var cinemaSyncAgain = false;

Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir(cinemaSaveDir);
  FS.mount(IDBFS, {}, cinemaSaveDir);
  addRunDependency('cinema-save');
  FS.syncfs(true, function (error) {
    if (error) {
      cinemaSaveUnreadable = true;
      console.error('cinema: the saved game cannot be read from this browser (' + error + '); ' +
                    'this session will not be saved');
    }
    removeRunDependency('cinema-save');
  });
});

// One sync at a time; commits meanwhile are taken by one more sync after it.
Module.cinemaSyncSave = function () {
  if (cinemaSaveUnreadable) return;
  if (cinemaSyncing) {
    cinemaSyncAgain = true;
    return;
  }
  cinemaSyncing = true;
  FS.syncfs(false, function (error) {
    cinemaSyncing = false;
    if (error) console.error('cinema: the game could not be saved in this browser (' + error + ')');
    if (cinemaSyncAgain) {
      cinemaSyncAgain = false;
      Module.cinemaSyncSave();
    }
  });
};

// A hidden page gets no more animation frames, and a closed one none at all: the game saves now.
function cinemaPageHidden() {
  if (runtimeInitialized && Module['_cinema_page_hidden']) Module['_cinema_page_hidden']();
  Module.cinemaSyncSave();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') cinemaPageHidden();
});
window.addEventListener('pagehide', cinemaPageHidden);

Module.cinemaProbe = function () {
  return JSON.parse(UTF8ToString(Module['_cinema_probe']()));
};

Module.cinemaFailed = function (text) {
  if (Module.setStatus) Module.setStatus('The game cannot start: ' + text);
};

// Browsers let sound start only in answer to a gesture, and a touch is one when it ends, not when it
// starts, which is when SDL alone tries: without this a phone's game would stay silent.
function cinemaStartSound() {
  var context = Module['SDL2'] && Module['SDL2'].audioContext;
  if (context && context.state === 'suspended') context.resume();
}
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
  document.addEventListener(name, cinemaStartSound, true);
});
