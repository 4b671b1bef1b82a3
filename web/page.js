// The page around Lumora's WebAssembly: its options from the address, the
// scenario script, the program's messages, and the files a run wrote.
// window.lumora tells scripts driving the page (the browser tests) what
// happened: state "loading", "running" or "ended", the exit code, the time
// of the first frame, the frames shown so far, messages, and the files
// written (name to bytes).
'use strict';
var params = new URLSearchParams(location.search);
var lumora = window.lumora = {
  state: 'loading', exitCode: null, firstFrameMs: null, framesShown: 0, messages: [], files: {},
};
var dataDir = '/lumora';
var packedFiles = null;

function say(text) { document.getElementById('status').textContent = text; }

function message(line) {
  lumora.messages.push(line);
  var box = document.getElementById('messages');
  box.hidden = false;
  box.textContent += line + '\n';
}

// Hands the files the run wrote (all but the packed ones) to the page.
function collectFiles() {
  var list = document.getElementById('files');
  FS.readdir(dataDir).forEach(function(name) {
    if (name === '.' || name === '..' || packedFiles.has(name)) return;
    if (FS.isDir(FS.stat(dataDir + '/' + name).mode)) return;
    var bytes = FS.readFile(dataDir + '/' + name);
    lumora.files[name] = bytes;
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = name;
    link.textContent = name + ' (' + bytes.length + ' bytes)';
    var item = document.createElement('li');
    item.appendChild(link);
    list.appendChild(item);
  });
  document.getElementById('results').hidden = list.children.length === 0;
}

// The program's exit unwinds the WebAssembly stack with an ExitStatus
// exception; when it ends after a wait, nothing catches that one, and it
// is no error.
window.addEventListener('error', function(event) {
  if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
});

// The name the user gave the script, as the runner's messages quote it:
// a plain relative path stays as it is; anything else (a folder above the
// page, another address) is named by its last part.
function scriptFileName(script) {
  var name = script.split(/[?#]/)[0];
  var parts = name.split('/');
  var plain = !/^[a-z][a-z0-9+.-]*:/i.test(name) && name.charAt(0) !== '/' &&
              parts.every(function(part) { return part !== '' && part !== '.' && part !== '..'; });
  return plain ? name : (parts.filter(Boolean).pop() || 'scenario.script');
}

function setUp() {
  FS.chdir(dataDir);
  packedFiles = new Set(FS.readdir(dataDir));
  var adapter = params.get('adapter');
  if (adapter) ENV.LUMORA_ADAPTER = adapter;
  if (params.get('mouse') === 'none') ENV.LUMORA_MOUSE = 'none';
  var script = params.get('script');
  if (!script) return;
  addRunDependency('script');
  fetch(script).then(function(response) {
    if (!response.ok) throw new Error(script + ': ' + response.status + ' ' + response.statusText);
    return response.text();
  }).then(function(text) {
    // Kept beside the files the run writes, under the name the user gave,
    // so the runner's messages name it; it is not one of the results.
    var name = scriptFileName(script);
    var folder = name.lastIndexOf('/') > 0 ? name.slice(0, name.lastIndexOf('/')) : '';
    if (folder) FS.mkdirTree(dataDir + '/' + folder);
    FS.writeFile(dataDir + '/' + name, text);
    packedFiles.add(name.split('/')[0]);
    ENV.LUMORA_SCRIPT = name;
    say('Running the scenario ' + script + '…');
    removeRunDependency('script');
  }).catch(function(error) {
    lumora.state = 'ended';
    say('The scenario script cannot be read: ' + error.message);
  });
}

// The program has ended: its last frame stays, dimmed, with what ended it
// and a button that starts it again (a fresh page load: the program's
// memory starts as new, as a PC's does at a reboot).
function showEnd(code) {
  var end = document.getElementById('ended');
  document.getElementById('ended-text').textContent = 'Lumora has ended (exit code ' + code + ').';
  end.hidden = false;
  document.getElementById('again').focus();
}

document.getElementById('again').addEventListener('click', function() { location.reload(); });

// A page opened as a file cannot load its WebAssembly: the browser refuses
// it. Say so, and how to serve it, instead of loading forever.
var servedAsFile = location.protocol === 'file:';
if (servedAsFile) {
  lumora.state = 'ended';
  say('This page must be served, not opened as a file: the browser does not let a page ' +
      'opened from file:// load its program. Run scripts/web.sh in Lumora\'s source folder ' +
      'and open http://127.0.0.1:8080/ instead.');
  document.getElementById('status').className = 'problem';
}

var Module = {
  canvas: document.getElementById('lumora'),
  arguments: params.getAll('arg'),
  preRun: [setUp],
  print: function(line) { console.log(line); },
  printErr: message,
  onRuntimeInitialized: function() {
    lumora.state = 'running';
    if (!params.get('script')) say('Running.');
  },
  onFrame: function() {
    lumora.framesShown++;
    if (lumora.firstFrameMs === null) lumora.firstFrameMs = performance.now();
  },
  onExit: function(code) {
    lumora.exitCode = code;
    collectFiles();
    lumora.state = 'ended';
    say('Lumora has ended (exit code ' + code + ').');
    showEnd(code);
  },
};
if (!servedAsFile) {
  var program = document.createElement('script');
  program.async = true;
  program.src = 'lumora.js';
  document.body.appendChild(program);
}
