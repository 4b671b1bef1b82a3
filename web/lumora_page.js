// The page's half of the browser host (host/browser_host.cpp): the canvas,
// its input events queued until the program polls, and the wait that gives
// the browser its turn (Asyncify) until input arrives or the time is up.
mergeInto(LibraryManager.library, {
  $LumoraPage: {
    canvas: null,     // the picture, in device pixels
    context: null,
    frame: null,      // the machine's frame at its own size
    frameContext: null,
    enlarged: null,   // the frame enlarged by whole factors
    drawPending: false,
    queue: [],
    wake: null,  // ends the current wait early when input arrives
    resumed: null,  // when the program last resumed after a wait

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
    // page is smaller than 640 x 480.  The canvas holds it in device pixels
    // and is drawn as the window draws (see draw).
    fit: function() {
      var canvas = LumoraPage.canvas;
      var top = canvas.getBoundingClientRect().top + window.scrollY;
      var padding = 16;  // the body's, left and right
      var room = Math.min((document.documentElement.clientWidth - padding) / 640,
                          (window.innerHeight - top - 8) / 480);
      var scale = room >= 1 ? Math.floor(room) : Math.max(room, 0.1);
      var ratio = window.devicePixelRatio || 1;
      var width = Math.max(1, Math.round(640 * scale * ratio));
      var height = Math.max(1, Math.round(width * 3 / 4));
      canvas.style.width = (width / ratio) + 'px';
      canvas.style.height = (height / ratio) + 'px';
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      LumoraPage.draw();
    },

    // The frame onto the canvas as the window's sharp scaling does: first
    // enlarged by whole factors with the nearest pixel, then filtered to the
    // final size, so an edge blends over at most one device pixel (none
    // when the factors are whole, as for 640 x 480 at 1x or 2x).  Below the
    // frame's size it is filtered down at once.
    draw: function() {
      var canvas = LumoraPage.canvas, frame = LumoraPage.frame;
      if (!frame || frame.width === 0) return;
      var context = LumoraPage.context;
      var fx = Math.floor(canvas.width / frame.width), fy = Math.floor(canvas.height / frame.height);
      if (fx < 1 || fy < 1) {
        context.imageSmoothingEnabled = true;
        context.imageSmoothingQuality = 'high';
        context.drawImage(frame, 0, 0, canvas.width, canvas.height);
        return;
      }
      var whole = fx * frame.width === canvas.width && fy * frame.height === canvas.height;
      var source = frame;
      if (!whole && (fx > 1 || fy > 1)) {
        var big = LumoraPage.enlarged;
        if (big.width !== fx * frame.width || big.height !== fy * frame.height) {
          big.width = fx * frame.width;
          big.height = fy * frame.height;
        }
        var bigContext = big.getContext('2d', {alpha: false});
        bigContext.imageSmoothingEnabled = false;
        bigContext.drawImage(frame, 0, 0, big.width, big.height);
        source = big;
      }
      context.imageSmoothingEnabled = !whole;
      context.imageSmoothingQuality = 'low';  // linear
      context.drawImage(source, 0, 0, canvas.width, canvas.height);
    },

    // Redraws the canvas once per display frame, however many row runs
    // the program showed since.
    schedule: function() {
      if (LumoraPage.drawPending) return;
      LumoraPage.drawPending = true;
      requestAnimationFrame(function() {
        LumoraPage.drawPending = false;
        LumoraPage.draw();
      });
    },
  },

  lumora_page_open__deps: ['$LumoraPage'],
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
    LumoraPage.enlarged = document.createElement('canvas');
    if (window.lumora) window.lumora.frame = LumoraPage.frame;  // for scripts driving the page
    canvas.addEventListener('keydown', function(e) {
      if (e.metaKey) return;  // the desktop's own shortcuts
      e.preventDefault();     // F10, Alt+letter, Tab and the rest are the program's
      var key = e.key.length === 1 ? e.key : '';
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

  lumora_page_show__deps: ['$LumoraPage'],
  lumora_page_show: function(rgba, width, height, firstRow, rows) {
    var frame = LumoraPage.frame;
    if (frame.width !== width || frame.height !== height) {
      frame.width = width;
      frame.height = height;
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * rows * 4);
    LumoraPage.frameContext.putImageData(new ImageData(pixels, width, rows), 0, firstRow);
    LumoraPage.schedule();
    if (Module['onFrame']) Module['onFrame']();
  },
});
