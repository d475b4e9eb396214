// Runs before the game's main(): it lays out the file system the game sees.
// - In a browser the data folder (/data) lives in the browser's persistent storage (IndexedDB).
//   It is read in before main() starts; the game writes it back after every file it saves there
//   (Module.persistData). Storage that is full or denied (private mode) leaves the game playing
//   from memory, and the page says once that progress will not be kept.
// - Under Node the host's folders are mounted where they stand on the host, and the host's
//   environment is the game's, so the game's arguments (input scripts, data folders, replays)
//   mean what they mean natively. The assets are the packed ones in both.
// Under Node the program's files lie beside this script, wherever it is started from. This
// Emscripten fetches the program with fetch() wherever there is one, which under Node cannot read
// a file path: it gets the program's bytes instead.
if (typeof process === 'object' && process.versions && process.versions.node) {
  Module.locateFile = Module.locateFile || function (name) { return require('path').join(__dirname, name); };
  Module.wasmBinary = Module.wasmBinary || require('fs').readFileSync(Module.locateFile('housebreak.wasm'));
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (ENVIRONMENT_IS_NODE) {
    Object.assign(ENV, process.env);
    mountHostFolders();
  }
  ENV.HOUSEBREAK_ASSETS = '/assets';
  if (ENVIRONMENT_IS_NODE) return;
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (error) {
    reportStorageProblem(error);
    return;
  }
  addRunDependency('housebreak-data');
  syncData(true, function () { removeRunDependency('housebreak-data'); });
});

// The game's own /dev and /proc stay, and its /usr, where the packed data puts the fonts.
function mountHostFolders() {
  var fs = require('fs');
  var own = { dev: true, proc: true, sys: true, usr: true };
  fs.readdirSync('/').forEach(function (name) {
    if (own[name]) return;
    var host = '/' + name;
    var stat;
    try { stat = fs.statSync(host); } catch (error) { return; }
    if (!stat.isDirectory()) return;
    try { FS.mkdir(host); } catch (error) { /* the folder exists in the game's file system too */ }
    FS.mount(NODEFS, { root: host }, host);
  });
  FS.chdir(process.cwd());
}

var storageProblemReported = false;
function reportStorageProblem(error) {
  if (storageProblemReported) return;
  storageProblemReported = true;
  console.warn('Storage unavailable, progress will not be kept: ' + error);
  if (Module.onStorageProblem) Module.onStorageProblem();
}

// Called by the game after it writes a file in the data folder: the write is already whole in
// memory (a temporary file renamed over the old one), and this hands it to IndexedDB in one
// transaction, so an interrupted page keeps the old file or the new one.
Module.persistData = function () {
  if (!ENVIRONMENT_IS_NODE && !storageProblemReported) syncData(false, function () {});
};

// A browser that denies storage may say so by failing the sync or by throwing at once.
function syncData(populate, done) {
  try {
    FS.syncfs(populate, function (error) {
      if (error) reportStorageProblem(error);
      done();
    });
  } catch (error) {
    reportStorageProblem(error);
    done();
  }
}
