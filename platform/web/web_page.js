// The page side of the web host backend (linked with --js-library): the
// canvas, the pointer, the waits that hand the browser's thread back, and the
// downloads. The C++ side (web_host.cpp) declares these functions extern "C"
// and exports the zarnel_web_* functions they call back.
mergeInto(LibraryManager.library, {
  // Finds the canvas (id "screen"), sizes its backing store to the screen and
  // starts listening to the pointer. Returns 0 when there is no canvas or no
  // 2D context.
  //
  // The picture is kept at its own 640 x 480 in a canvas of its own, and the
  // page's canvas shows it enlarged k times with plain pixels: between
  // whole-number scales the page picks the next whole number
  // (Module.zarnelEnlargement, through enlarge()), so that the browser's
  // smooth scaling of the canvas to its on-page size only ever shrinks it,
  // by less than half, and only the device pixels across a pixel's edge mix
  // two colours: a stroke two pixels wide keeps one width on the screen.
  zarnel_page_open: function () {
    var canvas = document.getElementById("screen");
    var ctx = canvas && canvas.getContext("2d", { alpha: false });
    var source = document.createElement("canvas");
    source.width = 640;
    source.height = 480;
    var sctx = source.getContext("2d", { alpha: false });
    if (!ctx || !sctx) return 0;
    var s = { canvas: canvas, ctx: ctx, source: source, sctx: sctx, k: 0, image: ctx.createImageData(640, 480) };
    s.enlarge = function (k) {
      k = Math.max(1, Math.min(8, Math.floor(k) || 1));
      if (k === s.k) return;
      s.k = k;
      canvas.width = 640 * k;
      canvas.height = 480 * k;
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(source, 0, 0, 640 * k, 480 * k);
    };
    s.enlarge(Module.zarnelEnlargement || 1);
    // Pointer positions become screen pixels through the canvas's on-page
    // box, whatever size the page scales it to. The buttons of a pointer
    // event already are the mouse driver's bits (1 left, 2 right, 4 middle).
    function send(e, buttons) {
      var r = canvas.getBoundingClientRect();
      if (!(r.width > 0 && r.height > 0)) return;
      var x = Math.floor(((e.clientX - r.left) * 640) / r.width);
      var y = Math.floor(((e.clientY - r.top) * 480) / r.height);
      x = Math.min(639, Math.max(0, x));
      y = Math.min(479, Math.max(0, y));
      _zarnel_web_pointer(x, y, buttons & 7);
    }
    s.listeners = {
      pointerdown: function (e) {
        if (!e.isPrimary) return;
        e.preventDefault();
        // Focused by the pointer: no keyboard focus ring (browsers that
        // ignore focusVisible drop it on the blur).
        if (document.activeElement === canvas) canvas.blur();
        canvas.focus({ preventScroll: true, focusVisible: false });
        // A release outside the canvas must still arrive.
        try {
          canvas.setPointerCapture(e.pointerId);
        } catch (err) {}
        send(e, e.buttons);
      },
      pointermove: function (e) {
        if (e.isPrimary) send(e, e.buttons);
      },
      pointerup: function (e) {
        if (e.isPrimary) send(e, e.buttons);
      },
      pointercancel: function (e) {
        if (e.isPrimary) send(e, 0);
      },
      contextmenu: function (e) {
        e.preventDefault();
      },
      // A canvas whose context the browser dropped comes back blank.
      contextrestored: function () {
        _zarnel_web_repaint();
      },
    };
    for (var type in s.listeners) canvas.addEventListener(type, s.listeners[type]);
    // A button held while the page loses focus would never see its release.
    s.blur = function () {
      _zarnel_web_release();
    };
    window.addEventListener("blur", s.blur);
    Module.zarnelScreen = s;
    return 1;
  },

  zarnel_page_close: function () {
    var s = Module.zarnelScreen;
    if (!s) return;
    for (var type in s.listeners) s.canvas.removeEventListener(type, s.listeners[type]);
    window.removeEventListener("blur", s.blur);
    s.canvas.style.cursor = "";
    Module.zarnelScreen = null;
  },

  // Puts the rectangle (x, y, w, h) of the RGBA picture into the canvas.
  zarnel_page_put_image: function (pixels, x, y, w, h) {
    var s = Module.zarnelScreen;
    if (!s) return;
    var from = pixels + y * 640 * 4;
    s.image.data.set(HEAPU8.subarray(from, from + h * 640 * 4), y * 640 * 4);
    s.sctx.putImageData(s.image, 0, 0, x, y, w, h);
    var k = s.k;
    if (k === 1) s.ctx.putImageData(s.image, 0, 0, x, y, w, h);
    else s.ctx.drawImage(s.source, x, y, w, h, x * k, y * k, w * k, h * k);
  },

  zarnel_page_set_cursor: function (visible) {
    var s = Module.zarnelScreen;
    if (s) s.canvas.style.cursor = visible ? "default" : "none";
  },

  // Keys are the game's while nothing else on the page (the full-screen
  // button, say) has the focus.
  zarnel_page_keys_for_game: function () {
    var a = document.activeElement;
    return !a || a == document.body || a.id == "screen" ? 1 : 0;
  },

  // Sleeps ms milliseconds, or until the page's next key or pointer event;
  // with ms < 0 only an event ends it, and no timer is set at all. With 0 it
  // only yields: a message task runs at once, where a timer nested in timers
  // would be held back to 4 ms.
  zarnel_page_wait: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      var done = false;
      var timer = 0;
      function wake() {
        if (done) return;
        done = true;
        Module.zarnelWake = null;
        if (timer) clearTimeout(timer);
        // Not from inside the event handler that woke it, which may itself
        // be a call into the program: once the handler has returned.
        queueMicrotask(wakeUp);
      }
      Module.zarnelWake = wake;
      if (ms > 0) {
        timer = setTimeout(wake, ms);
      } else if (ms == 0) {
        var ch = Module.zarnelYield || (Module.zarnelYield = new MessageChannel());
        ch.port1.onmessage = wake;
        ch.port2.postMessage(0);
      }
    });
  },

  zarnel_page_wake: function () {
    if (Module.zarnelWake) Module.zarnelWake();
  },

  // Offers size bytes at data as a download of the PNG picture, named
  // zarnel-YYYYMMDD-HHMMSS.png by the player's local time.
  zarnel_page_download_png: function (data, size) {
    var bytes = HEAPU8.slice(data, data + size);
    var t = new Date();
    function two(n) {
      return (n < 10 ? "0" : "") + n;
    }
    var name = "zarnel-" + t.getFullYear() + two(t.getMonth() + 1) + two(t.getDate()) + "-" +
      two(t.getHours()) + two(t.getMinutes()) + two(t.getSeconds()) + ".png";
    var url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
    var a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () {
      URL.revokeObjectURL(url);
    }, 10000);
  },

  zarnel_page_program_ended: function () {
    if (Module.onProgramEnded) Module.onProgramEnded();
  },
});
