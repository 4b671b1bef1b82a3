// The page's half of the browser host (host/browser_host.cpp): the canvas,
// its input events queued until the program polls, and the wait that gives
// the browser its turn (Asyncify) until input arrives or the time is up.
mergeInto(LibraryManager.library, {
  $LumoraPage: {
    canvas: null,     // the picture, in device pixels
    context: null,
    clipboard: null,  // the text pasted last, or what the program copied
    frame: null,      // the machine's frame at its own size
    frameContext: null,
    queue: [],
    wake: null,  // ends the current wait early when input arrives
    wheelRest: 0,  // a wheel's movement short of a notch, in pixels
    resumed: null,  // when the program last resumed after a wait
    audio: null,    // the speaker's AudioContext, made at the first sound
    audioNext: 0,   // its time at which the sound given so far ends
    audioSaid: false,

    push: function(event) {
      LumoraPage.queue.push(event);
      if (LumoraPage.wake) LumoraPage.wake();
    },

    keyFlags: function(e) {
      var held = function(name) { return e.getModifierState && e.getModifierState(name); };
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
             (held('CapsLock') ? 8 : 0) | (held('NumLock') ? 16 : 0) |
             (held('ScrollLock') ? 32 : 0) | (e.repeat ? 64 : 0) | (held('AltGraph') ? 128 : 0);
    },

    // Page coordinates to the 640 x 480 picture the frame is shown on.
    mouse: function(e) {
      var rect = LumoraPage.canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - rect.left) * 640 / rect.width);
      var y = Math.floor((e.clientY - rect.top) * 480 / rect.height);
      LumoraPage.push({type: 3, a: x, b: y, c: e.buttons & 7, text: ''});
    },

    // The picture is 4:3, the largest whole multiple of 640 x 480 CSS
    // pixels that fits the page, or smaller than 1x (keeping 4:3) when the
    // page is smaller than 640 x 480.  The canvas holds it in device
    // pixels; the host scales the frame onto it as the window does.
    fit: function() {
      var canvas = LumoraPage.canvas;
      var top = canvas.getBoundingClientRect().top + window.scrollY;
      var padding = 16;  // the body's, left and right
      var room = Math.min((document.documentElement.clientWidth - padding) / 640,
                          (window.innerHeight - top - 8) / 480);
      var scale = room >= 1 ? Math.floor(room) : Math.max(room, 0.1);
      var ratio = window.devicePixelRatio || 1;
      // At most 3840 device pixels across: beyond that a picture costs
      // memory and time and shows nothing more of a 640-pixel frame.
      var width = Math.max(4, Math.min(3840, Math.round(640 * scale * ratio)));
      var height = Math.round(width * 3 / 4);
      canvas.style.width = (width / ratio) + 'px';
      canvas.style.height = (height / ratio) + 'px';
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        LumoraPage.push({type: 4, a: 0, b: 0, c: 0, text: ''});
      }
    },
  },

  // ENV too: the page sets the program's environment before the run, and a
  // program that never reads it itself (a classic one) would be linked
  // without it.
  lumora_page_open__deps: ['$LumoraPage', '$ENV'],
  lumora_page_open: function() {
    var canvas = Module['canvas'] || document.getElementById('lumora');
    if (!canvas || !canvas.getContext) return 0;
    LumoraPage.canvas = canvas;
    Module['busyMs'] = 0;  // the program's time between waits, in ms
    LumoraPage.context = canvas.getContext('2d', {alpha: false});
    LumoraPage.frame = document.createElement('canvas');
    LumoraPage.frame.width = 640;
    LumoraPage.frame.height = 480;
    LumoraPage.frameContext = LumoraPage.frame.getContext('2d', {alpha: false});
    if (window.lumora) window.lumora.frame = LumoraPage.frame;  // for scripts driving the page
    // The browser's clipboard reaches the page through paste events only:
    // what was pasted last is the host's clipboard for the program.
    document.addEventListener('paste', function(e) {
      var text = e.clipboardData && e.clipboardData.getData('text/plain');
      if (typeof text === 'string') LumoraPage.clipboard = text;
      e.preventDefault();
    });
    canvas.addEventListener('keydown', function(e) {
      if (e.metaKey) return;  // the desktop's own shortcuts
      var pasteKey = (e.code === 'Insert' && e.shiftKey) || (e.code === 'KeyV' && e.ctrlKey && !e.altKey);
      if (pasteKey) {
        // Let the browser paste first (its paste event comes with this key),
        // then hand the key to the program.
        var flags = LumoraPage.keyFlags(e), code = e.code;
        setTimeout(function() {
          LumoraPage.push({type: 1, a: flags, b: 0, c: 0, text: code + ' '});
        }, 0);
        return;
      }
      e.preventDefault();     // F10, Alt+letter, Tab and the rest are the program's
      // The character the key types in the user's layout (one code point),
      // or "Dead" for an accent waiting for the next key; names of keys
      // without a character ("ArrowUp") go by e.code alone.
      var key = Array.from(e.key).length === 1 || e.key === 'Dead' ? e.key : '';
      LumoraPage.push({type: 1, a: LumoraPage.keyFlags(e), b: 0, c: 0, text: e.code + ' ' + key});
    });
    canvas.addEventListener('keyup', function(e) {
      if (e.metaKey) return;
      e.preventDefault();
      LumoraPage.push({type: 2, a: LumoraPage.keyFlags(e), b: 0, c: 0, text: e.code});
    });
    // Keys held when the focus goes (Alt+Tab) would stay down otherwise.
    canvas.addEventListener('blur', function() {
      LumoraPage.push({type: 2, a: 0, b: 0, c: 0, text: ''});
    });
    canvas.addEventListener('pointermove', LumoraPage.mouse);
    canvas.addEventListener('pointerdown', function(e) {
      canvas.focus();
      try {
        canvas.setPointerCapture(e.pointerId);  // a drag goes on outside the canvas
      } catch (error) {
        // not a pointer the browser tracks (a synthetic event): no capture
      }
      e.preventDefault();
      LumoraPage.mouse(e);
    });
    canvas.addEventListener('pointerup', LumoraPage.mouse);
    // The wheel acts where the pointer is: the move goes first.  A notch is
    // 100 pixels or 3 lines of the browser's own scrolling (a touchpad's
    // small steps add up); the page itself does not scroll.
    canvas.addEventListener('wheel', function(e) {
      e.preventDefault();
      var pixels = e.deltaMode === 1 ? e.deltaY * 100 / 3 : e.deltaMode === 2 ? e.deltaY * 1000 : e.deltaY;
      LumoraPage.wheelRest += pixels;
      var notches = Math.trunc(LumoraPage.wheelRest / 100);
      if (notches === 0) return;
      LumoraPage.wheelRest -= notches * 100;
      LumoraPage.mouse(e);
      LumoraPage.push({type: 4, a: Math.max(-127, Math.min(127, notches)), b: 0, c: 0, text: ''});
    }, {passive: false});
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('resize', LumoraPage.fit);
    // A change of devicePixelRatio (zoom, another screen) changes no size.
    var watchRatio = function() {
      var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      var changed = function() {
        query.removeEventListener('change', changed);
        LumoraPage.fit();
        watchRatio();
      };
      query.addEventListener('change', changed);
    };
    if (window.matchMedia) watchRatio();
    LumoraPage.fit();
    canvas.focus();
    return 1;
  },

  lumora_page_next_event__deps: ['$LumoraPage'],
  lumora_page_next_event: function(fields, text, size) {
    var e = LumoraPage.queue.shift();
    if (!e) return 0;
    HEAP32[fields >> 2] = e.a;
    HEAP32[(fields >> 2) + 1] = e.b;
    HEAP32[(fields >> 2) + 2] = e.c;
    stringToUTF8(e.text, text, size);
    return e.type;
  },

  lumora_page_wait__deps: ['$LumoraPage'],
  lumora_page_wait: function(ms) {
    // Called again when the program resumes (Asyncify's rewind): count the
    // program's running time, for measurements, on the first call only.
    if (Asyncify.state === Asyncify.State.Normal && LumoraPage.resumed !== null) {
      Module['busyMs'] += performance.now() - LumoraPage.resumed;
    }
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      var done = function() {
        clearTimeout(timer);
        LumoraPage.wake = null;
        LumoraPage.resumed = performance.now();
        wakeUp();
      };
      // Events left queued (the host stops at a button change) are for the
      // very next poll: give the browser its turn and come straight back.
      if (LumoraPage.queue.length) ms = 0;
      timer = setTimeout(done, ms);
      if (ms > 0) LumoraPage.wake = done;
    });
  },

  lumora_page_clipboard__deps: ['$LumoraPage'],
  // The clipboard's text as UTF-8 into `out` (`size` bytes); its length, or
  // -1 when nothing was pasted or copied.
  lumora_page_clipboard: function(out, size) {
    var text = LumoraPage.clipboard;
    if (text === null) return -1;
    var length = lengthBytesUTF8(text);
    if (out && length < size) stringToUTF8(text, out, size);
    return length;
  },

  lumora_page_set_clipboard__deps: ['$LumoraPage'],
  lumora_page_set_clipboard: function(text) {
    LumoraPage.clipboard = UTF8ToString(text);
    // Where the browser allows it (a served page with the focus), the
    // desktop's clipboard too.
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(LumoraPage.clipboard).catch(function() {});
    }
  },

  // The speaker's samples, one piece after the other.  A page may start
  // sound only after the user did something in it: until then the pieces
  // are dropped, and the first key or click on the canvas lets it sound.
  lumora_page_sound__deps: ['$LumoraPage'],
  lumora_page_sound: function(samples, count, rate) {
    if (LumoraPage.audio === null) {  // false: the browser has none
      var Context = window.AudioContext || window.webkitAudioContext;
      try {
        LumoraPage.audio = Context ? new Context() : null;
      } catch (e) {
        LumoraPage.audio = null;
      }
      if (!LumoraPage.audio) {
        if (!LumoraPage.audioSaid) console.warn('lumora: no sound: this browser gives the page no audio');
        LumoraPage.audioSaid = true;
        LumoraPage.audio = false;
        return;
      }
      var resume = function() {
        if (LumoraPage.audio.state === 'suspended') LumoraPage.audio.resume();
      };
      LumoraPage.canvas.addEventListener('keydown', resume);
      LumoraPage.canvas.addEventListener('pointerdown', resume);
    }
    var context = LumoraPage.audio;
    if (!context || context.state !== 'running') return;
    var buffer = context.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    // 30 ms ahead, so that the next piece is there before this one ends.
    var when = Math.max(LumoraPage.audioNext, context.currentTime + 0.03);
    source.start(when);
    LumoraPage.audioNext = when + count / rate;
  },

  lumora_page_frame__deps: ['$LumoraPage'],
  lumora_page_frame: function(rgba, width, height, firstRow, rows) {
    var frame = LumoraPage.frame;
    if (frame.width !== width || frame.height !== height) {
      frame.width = width;
      frame.height = height;
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * rows * 4);
    LumoraPage.frameContext.putImageData(new ImageData(pixels, width, rows), 0, firstRow);
    if (Module['onFrame']) Module['onFrame']();
  },

  lumora_page_picture_size__deps: ['$LumoraPage'],
  lumora_page_picture_size: function(width, height) {
    HEAP32[width >> 2] = LumoraPage.canvas.width;
    HEAP32[height >> 2] = LumoraPage.canvas.height;
  },

  lumora_page_reduce__deps: ['$LumoraPage'],
  lumora_page_reduce: function() {
    var context = LumoraPage.context, canvas = LumoraPage.canvas;
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(LumoraPage.frame, 0, 0, canvas.width, canvas.height);
  },

  lumora_page_show__deps: ['$LumoraPage'],
  lumora_page_show: function(rgba, width, height, firstRow, rows) {
    var canvas = LumoraPage.canvas;
    if (canvas.width !== width || canvas.height !== height) return;  // resized since: redrawn anyway
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * rows * 4);
    LumoraPage.context.putImageData(new ImageData(pixels, width, rows), 0, firstRow);
  },
});
