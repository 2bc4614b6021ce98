// The page around the game: the game's command line from the address, the loading bar while the data
// file downloads, the full-screen button. Options in the address are the game's own:
// index.html?autoplay&level=3 runs `neatly --autoplay --level 3` (with --data-dir /data --ads web first).
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var bar = document.querySelector('#bar div');
  var status = document.getElementById('status');

  // The address's own options come last, so ?ads=test shows the desktop's test banners again.
  var args = ['--data-dir', '/data', '--ads', 'web'];
  // env.NAME=VALUE sets an environment variable the game's libraries read, e.g.
  // env.SDL_RENDER_DRIVER=software draws with the software renderer the desktop's headless runs use.
  var env = {};
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (key.indexOf('env.') === 0) {
      env[key.slice(4)] = value;
      return;
    }
    args.push('--' + key);
    if (value !== '') args.push(value);
  });

  function show(text) {
    status.textContent = text;
  }

  window.Module = {
    arguments: args,
    canvas: canvas,
    neatlyDataDir: '/data',
    neatlyEnv: env,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    // The file packager reports "Downloading data... (loaded/total)" while the data file comes in.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m && Number(m[2]) > 0) {
        var share = Number(m[1]) / Number(m[2]);
        bar.style.width = Math.round(share * 100) + '%';
        show('Loading… ' + Math.round(share * 100) + '%');
      } else if (text) {
        show(text.replace('...', '…'));
      }
    },
    onRuntimeInitialized: function () {
      bar.style.width = '100%';
      document.body.classList.add('running');
      canvas.focus();
    },
    onAbort: function (what) {
      document.body.classList.remove('running');
      show('The game stopped: ' + what + '. Reload the page to play again.');
    }
  };

  window.addEventListener('error', function (e) {
    if (!document.body.classList.contains('running')) show('Could not start the game: ' + e.message);
  });

  // Full screen keeps the game's box; the browser's own exit (Esc, back) leaves it.
  var button = document.getElementById('fullscreen');
  var root = document.documentElement;
  if (!root.requestFullscreen && !root.webkitRequestFullscreen) button.remove();
  button.addEventListener('click', function () {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    }
    canvas.focus();
  });
})();
