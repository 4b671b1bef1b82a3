// The page's half of the speaker (lumora_page_sound in web/lumora_page.js)
// against a stand-in Web Audio: nothing plays before the page may sound,
// pieces follow one another without gaps, a pause starts afresh, and a
// browser without Web Audio is said once.
//   node page_sound_test.js web/lumora_page.js
'use strict';
const assert = require('assert');
const fs = require('fs');

let library = null;
global.mergeInto = (_, entries) => { library = entries; };
global.LibraryManager = {library: {}};
eval(fs.readFileSync(process.argv[2], 'utf8'));

function fresh(withAudio) {
  const page = Object.assign({}, library.$LumoraPage);
  const listeners = {};
  page.canvas = {addEventListener: (type, f) => { (listeners[type] = listeners[type] || []).push(f); }};
  global.LumoraPage = page;
  const started = [];
  class FakeContext {
    constructor() { this.state = 'suspended'; this.currentTime = 10; this.destination = {}; }
    resume() { this.state = 'running'; }
    createBuffer(channels, length, rate) {
      const data = new Float32Array(length);
      return {length, sampleRate: rate, getChannelData: () => data};
    }
    createBufferSource() {
      return {connect() {}, start(when) { started.push({when, samples: Array.from(this.buffer.getChannelData(0))}); }};
    }
  }
  global.window = withAudio ? {AudioContext: FakeContext} : {};
  global.HEAPF32 = new Float32Array(4096);
  const warnings = [];
  console.warn = (text) => warnings.push(text);
  return {page, listeners, started, warnings};
}

const sound = library.lumora_page_sound;

// Before a key or click the page may not sound: pieces are dropped.
let t = fresh(true);
HEAPF32.set([0.5, -0.5, 0.25], 0);
sound(0, 3, 48000);
assert.strictEqual(t.started.length, 0);
// The first key on the canvas lets it sound; pieces then follow on.
t.listeners.keydown.forEach((f) => f());
sound(0, 480, 48000);
sound(0, 480, 48000);
assert.strictEqual(t.started.length, 2);
assert.ok(Math.abs(t.started[0].when - 10.03) < 1e-9, 'first piece 30 ms ahead');
assert.ok(Math.abs(t.started[1].when - 10.04) < 1e-9, 'the next right after the first');
assert.deepStrictEqual(t.started[0].samples.slice(0, 3), [0.5, -0.5, 0.25]);
// After a pause longer than what was given, the next piece starts afresh.
t.page.audio.currentTime = 20;
sound(0, 480, 48000);
assert.ok(Math.abs(t.started[2].when - 20.03) < 1e-9);

// No Web Audio: said once, nothing thrown.
t = fresh(false);
sound(0, 10, 48000);
sound(0, 10, 48000);
assert.strictEqual(t.warnings.length, 1);
assert.match(t.warnings[0], /no sound/);
console.log('page sound: ok');
