// The game folder in the browser: /game holds the preloaded data tree
// (ruxa/...) in memory. What the game writes there (the state file in the
// folder itself, the saved games in ruxa/save/) is kept in IndexedDB through
// a copy under /persist, restored before the game starts.
//
// The game rewrites its state file at every idle cycle, about forty times a
// second. Every quarter of a second the copy is compared with the game's
// files and, when one differs, brought up to date and written to IndexedDB;
// so a saved game reaches IndexedDB within about a quarter of a second, and
// one write runs at a time. Leaving the page writes once more.
var RuxaFiles = (function () {
  var game = '/game', persist = '/persist', kept = ['', '/ruxa/save'];
  var syncing = false;

  function filesIn(folder) {
    try {
      return FS.readdir(folder).filter(function (name) {
        return name !== '.' && name !== '..' && FS.isFile(FS.stat(folder + '/' + name).mode);
      });
    } catch (e) {
      return [];
    }
  }

  function same(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Makes the kept files under `to` those under `from`; true when anything changed.
  function mirror(from, to) {
    var changed = false;
    kept.forEach(function (folder) {
      FS.mkdirTree(to + folder);
      var source = filesIn(from + folder), target = filesIn(to + folder);
      source.forEach(function (name) {
        var data = FS.readFile(from + folder + '/' + name);
        if (target.indexOf(name) >= 0 && same(data, FS.readFile(to + folder + '/' + name))) return;
        FS.writeFile(to + folder + '/' + name, data);
        changed = true;
      });
      target.forEach(function (name) {
        if (source.indexOf(name) >= 0) return;
        FS.unlink(to + folder + '/' + name);
        changed = true;
      });
    });
    return changed;
  }

  function keep() {
    if (syncing || !mirror(game, persist)) return;
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('ruxa: IndexedDB', error);
      if (Module.ruxaFilesChanged) Module.ruxaFilesChanged();
    });
  }

  function start() {
    FS.mkdirTree(game + '/ruxa/save');
    FS.mkdir(persist);
    FS.mount(IDBFS, {}, persist);
    addRunDependency('ruxa-files');
    FS.syncfs(true, function (error) {
      if (error) console.warn('ruxa: IndexedDB', error);
      mirror(persist, game);
      setInterval(keep, 250);
      addEventListener('pagehide', keep);
      removeRunDependency('ruxa-files');
    });
  }

  // Whether a write to IndexedDB is under way.
  function busy() { return syncing; }

  return {start: start, keep: keep, busy: busy};
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(RuxaFiles.start);
Module.ruxaFiles = RuxaFiles;

// The frame last drawn: 64000 palette indices, then 256 x 3 six-bit components.
Module.ruxaFrame = function () {
  var at = Module._ruxaShownFrame();
  return at ? HEAPU8.slice(at, at + 64000 + 768) : null;
};
