// The page around the game: the controls, the bell, replays from the address
// and the saved games going in and out. The game itself is ruxa.js.
'use strict';

var Module = (function () {
  var screen = document.getElementById('screen');
  var status = document.getElementById('status');
  var saves = document.getElementById('saves');
  var saveFolder = '/game/ruxa/save';
  var params = new URLSearchParams(location.search);

  function say(text) { status.textContent = text; }
  function focusGame() { screen.focus({preventScroll: true}); }

  // The address may carry a key script: ?keys=<the script's text>, or
  // ?script=<a file beside the page>, with &until=SECONDS to stop there and
  // &fast to play it without pacing.
  var args = ['--dir', '/game'];
  var script = params.get('keys');
  var scriptFile = params.get('script');
  if (scriptFile !== null && new URL(scriptFile, location.href).origin !== location.origin) scriptFile = null;
  if (script !== null || scriptFile !== null) args.push('--keys', '/replay.keys');
  if (params.get('until')) args.push('--until', params.get('until'));
  if (params.has('fast')) args.push('--headless');

  // The bell: Web Audio may sound only after the player's first gesture.
  var audio = null, quietUntil = 0;
  function wakeAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  ['keydown', 'pointerdown'].forEach(function (type) { addEventListener(type, wakeAudio, true); });
  function bell() {
    if (!audio || audio.state !== 'running' || audio.currentTime < quietUntil) return;
    var start = audio.currentTime, length = 0.125;
    var tone = audio.createOscillator(), level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 880;
    level.gain.setValueAtTime(0, start);
    level.gain.linearRampToValueAtTime(0.15, start + 0.005);
    level.gain.setValueAtTime(0.15, start + length - 0.005);
    level.gain.linearRampToValueAtTime(0, start + length);
    tone.connect(level).connect(audio.destination);
    tone.start(start);
    tone.stop(start + length);
    quietUntil = start + length;  // bells rung while one sounds make no more
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.getElementById('stage').requestFullscreen().catch(function () {});
    focusGame();
  }

  function listSaves() {
    var chosen = saves.value, names = [];
    try {
      names = Module.FS.readdir(saveFolder).filter(function (n) { return n[0] !== '.'; }).sort();
    } catch (e) {}
    saves.textContent = '';
    names.forEach(function (name) { saves.add(new Option(name, name)); });
    if (names.indexOf(chosen) >= 0) saves.value = chosen;
    document.getElementById('download').disabled = names.length === 0;
  }

  function download() {
    if (!saves.value) return;
    var data = Module.FS.readFile(saveFolder + '/' + saves.value);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
    link.download = saves.value;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    focusGame();
  }

  // A saved game from the player's disk: a name the game could have given it
  // (eight letters or digits, .SAV) and a size a saved game can have.
  function upload(file) {
    var name = file.name.toUpperCase();
    if (!/^[A-Z0-9]{1,8}\.SAV$/.test(name)) return say('Nom refusé : ' + file.name + ' (8 lettres ou chiffres, .SAV)');
    if (file.size > 1024) return say('Fichier trop grand pour une partie : ' + file.name);
    file.arrayBuffer().then(function (buffer) {
      Module.FS.writeFile(saveFolder + '/' + name, new Uint8Array(buffer));
      Module.ruxaFiles.keep();
      listSaves();
      say('Partie ajoutée : ' + name);
    });
  }

  // A key script from the disk becomes the page's address, to share.
  function replay(file) {
    file.text().then(function (text) {
      var address = new URL(location.href);
      address.search = '';
      address.searchParams.set('keys', text);
      location.href = address.href;
    });
  }

  // Once the game runs, a service worker keeps the page's files for the
  // next visit without a network (web/offline.js); it never delays the game.
  addEventListener('load', function () {
    if (navigator.serviceWorker) navigator.serviceWorker.register('offline.js').catch(function () {});
  });

  document.getElementById('fullscreen').onclick = toggleFullscreen;
  document.getElementById('download').onclick = download;
  document.getElementById('upload').onchange = function (e) { if (e.target.files[0]) upload(e.target.files[0]); e.target.value = ''; focusGame(); };
  document.getElementById('replay').onchange = function (e) { if (e.target.files[0]) replay(e.target.files[0]); };
  document.getElementById('stage').addEventListener('click', focusGame);
  focusGame();

  return {
    arguments: args,
    preRun: [function () {
      if (script !== null) Module.FS.writeFile('/replay.keys', script);
      if (scriptFile === null) return;
      Module.addRunDependency('ruxa-script');
      fetch(scriptFile).then(function (answer) {
        if (!answer.ok) throw new Error(answer.status);
        return answer.text();
      }).then(function (text) {
        Module.FS.writeFile('/replay.keys', text);
      }).catch(function () {
        say('Script introuvable : ' + scriptFile);
        Module.FS.writeFile('/replay.keys', '');
      }).finally(function () {
        Module.removeRunDependency('ruxa-script');
      });
    }],
    postRun: [function () { listSaves(); say(''); focusGame(); }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); say(text); },
    ruxaSamples: params.has('measure') ? [] : null,  // see scripts/measure-web.sh
    ruxaBell: bell,
    ruxaToggleFullscreen: toggleFullscreen,
    ruxaFilesChanged: listSaves,
    ruxaGameEnded: function (code) {
      window.ruxaStatus = code;
      say(code === 124 ? 'Fin du script.' : 'Partie terminée.');
    },
  };
})();
