// The page's side of the browser build, run before the game's own code (emcc --pre-js): the save
// folder on IndexedDB, read back before main and written back after each commit of the save and when
// the page is hidden or left; sound started by the first tap; the probe the smoke test reads; a
// failure shown on the page.
var cinemaSaveDir = '/save';
// A save that could not be read back is never written over: the game plays, but does not keep it.
var cinemaSaveUnreadable = false;
var cinemaSyncing = false;
var cinemaSyncAgain = false;
// When the last sync that went through began: every file changed before it is in IndexedDB.
var cinemaSyncedFrom = 0;

// --- The exit copy ---
// A page that is closed or reloaded cannot write IndexedDB any more: the browser drops the
// transactions of a page that has gone. What changed since the last sync is kept in localStorage
// instead, which writes at once, and put back over IndexedDB's older copy at the next start.
var cinemaExitKey = 'cinema-save-exit-copy';
// localStorage holds about five million characters a site; the save itself is a few dozen kB.
var cinemaExitBudgetBytes = 2 * 1024 * 1024;
// Since when the copy waits to be overtaken: by a sync that began after it was written (or put back).
var cinemaExitCopySince = null;

function cinemaSaveFiles(folder, found) {
  FS.readdir(folder).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = folder + '/' + name;
    var stat = FS.stat(path);
    if (FS.isDir(stat.mode)) {
      cinemaSaveFiles(path, found);
    } else if (FS.isFile(stat.mode)) {
      found.push({ path: path, stat: stat });
    }
  });
  return found;
}

function cinemaToBase64(bytes) {
  var text = '';
  for (var at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
  }
  return btoa(text);
}

function cinemaFromBase64(text) {
  var binary = atob(text);
  var bytes = new Uint8Array(binary.length);
  for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function cinemaKeepExitCopy() {
  if (cinemaSaveUnreadable) return;
  var copy = {};
  var bytes = 0;
  cinemaSaveFiles(cinemaSaveDir, []).forEach(function (file) {
    var changedAt = file.stat.mtime.getTime();
    // The newest first would be fairer, but the save itself is small and changes most.
    if (changedAt < cinemaSyncedFrom || bytes + file.stat.size > cinemaExitBudgetBytes) return;
    bytes += file.stat.size;
    copy[file.path] = { changedAt: changedAt, data: cinemaToBase64(FS.readFile(file.path)) };
  });
  try {
    localStorage.setItem(cinemaExitKey, JSON.stringify(copy));
    cinemaExitCopySince = Date.now();
  } catch (error) {
    console.warn('cinema: the last changes could not be kept on the way out (' + error + ')');
  }
}

// Each file of the copy that is newer than IndexedDB's goes back, with its time, so the next sync
// writes it on; the copy itself goes once such a sync has gone through.
function cinemaRestoreExitCopy() {
  var text = localStorage.getItem(cinemaExitKey);
  if (!text) return;
  cinemaExitCopySince = Date.now();
  var copy = JSON.parse(text);
  Object.keys(copy).forEach(function (path) {
    var file = copy[path];
    if (FS.analyzePath(path).exists && FS.stat(path).mtime.getTime() >= file.changedAt) return;
    var folder = path.substring(0, path.lastIndexOf('/'));
    if (!FS.analyzePath(folder).exists) FS.mkdirTree(folder);
    FS.writeFile(path, cinemaFromBase64(file.data));
    FS.utime(path, file.changedAt, file.changedAt);
  });
}

// --- Syncing with IndexedDB ---

Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir(cinemaSaveDir);
  FS.mount(IDBFS, {}, cinemaSaveDir);
  addRunDependency('cinema-save');
  FS.syncfs(true, function (error) {
    if (error) {
      cinemaSaveUnreadable = true;
      console.error('cinema: the saved game cannot be read from this browser (' + error + '); ' +
                    'this session will not be saved');
    } else {
      try {
        cinemaRestoreExitCopy();
        if (cinemaExitCopySince !== null) Module.cinemaSyncSave();
      } catch (restoreError) {
        console.warn('cinema: the changes kept on the way out could not be read (' + restoreError + ')');
      }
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
  var startedAt = Date.now();
  FS.syncfs(false, function (error) {
    cinemaSyncing = false;
    if (error) {
      console.error('cinema: the game could not be saved in this browser (' + error + ')');
    } else {
      cinemaSyncedFrom = startedAt;
      if (cinemaExitCopySince !== null && startedAt >= cinemaExitCopySince) {
        localStorage.removeItem(cinemaExitKey);
        cinemaExitCopySince = null;
      }
    }
    if (cinemaSyncAgain) {
      cinemaSyncAgain = false;
      Module.cinemaSyncSave();
    }
  });
};

// A hidden page gets no more animation frames, and a closed one none at all: the game saves now.
// A page only hidden lives on and syncs; one that goes keeps its exit copy.
function cinemaPageHidden() {
  if (runtimeInitialized && Module['_cinema_page_hidden']) Module['_cinema_page_hidden']();
  cinemaKeepExitCopy();
  Module.cinemaSyncSave();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') cinemaPageHidden();
});
window.addEventListener('pagehide', cinemaPageHidden);

// --- Sound ---
// Browsers let sound start only in answer to a gesture, and a touch is one when it ends, not when it
// starts, which is when SDL alone tries: without this a phone's game would stay silent.
function cinemaStartSound() {
  var context = Module['SDL2'] && Module['SDL2'].audioContext;
  if (context && context.state === 'suspended') context.resume();
}
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
  document.addEventListener(name, cinemaStartSound, true);
});

// --- For the smoke test and the player ---

Module.cinemaProbe = function () {
  return JSON.parse(UTF8ToString(Module['_cinema_probe']()));
};

Module.cinemaFailed = function (text) {
  if (Module.setStatus) Module.setStatus('The game cannot start: ' + text);
};
