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
    FS.writeFile('/scenario.script', text);
    ENV.LUMORA_SCRIPT = '/scenario.script';
    say('Running the scenario ' + script + '…');
    removeRunDependency('script');
  }).catch(function(error) {
    lumora.state = 'ended';
    say('The scenario script cannot be read: ' + error.message);
  });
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
    say('Lumora has ended (exit code ' + code + '). Reload the page to start it again.');
  },
};
