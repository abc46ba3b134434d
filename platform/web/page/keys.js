// The touch keys: the commands that the game's open wait accepts, as it
// publishes them ("zarnel-screen" events, platform/web/screen_json.h), typed
// for the player as the keyboard would type them.
//
// Each key has a fixed place in a grid of twelve (#touch): the wait's
// commands along the top in the order given (a fourth, on a narrow side, in
// the middle), the keypad's direction keys where they sit on a numeric
// keypad, and the answers to a question in the middle column, where no
// other key ever is, so that an answer never appears where the key that
// brought the question just was.
(function () {
  "use strict";
  var touch = document.getElementById("touch");
  var grid = touch && touch.querySelector(".keys");
  if (!grid) return;

  // A tap acts only on a key that had been shown for this long when the
  // finger came down. A quick double tap comes 100 to 300 ms apart, and a
  // key that just appeared cannot have been read and chosen in less than
  // about 400 ms (a visual reaction alone takes over 200 ms), so the second
  // tap of a double tap never answers what the first one brought up; a
  // player who reads and taps takes longer than this and feels no delay.
  var SHOWN_MS = 400;

  // An arrow for a keypad key from its place on the keypad (5 in the
  // middle): the direction the key stands in.
  var ARROWS = {"-1,1": "\u2196", "0,1": "\u2191", "1,1": "\u2197", "-1,0": "\u2190", "1,0": "\u2192",
                "-1,-1": "\u2199", "0,-1": "\u2193", "1,-1": "\u2198"};
  function keypadPlace(key) {
    var n = key.charCodeAt(0) - 49;  // "1" -> 0
    return {col: (n % 3) - 1, row: Math.floor(n / 3) - 1};
  }

  // The KeyboardEvent the keyboard gives for a key's character.
  function keyEvent(key) {
    var code = key;
    if (key === " ") code = "Space";
    else if (/^[a-z]$/i.test(key)) code = "Key" + key.toUpperCase();
    else if (/^[0-9]$/.test(key)) code = "Digit" + key;
    return new KeyboardEvent("keydown", {key: key, code: code, bubbles: true, cancelable: true});
  }

  // Where each command goes: keypad keys by their digit, answers to a
  // question in the middle column, other commands along the top.
  function places(screen) {
    var list = screen && !screen.ended && Array.isArray(screen.commands) ? screen.commands : [];
    var question = screen && screen.offer === "dialog";
    var top = 0, answer = 0;
    list = list.filter(function (c) {
      return c && typeof c.key === "string" && c.key.length > 0 && typeof c.label === "string";
    });
    // A command alone along the top ("Continue", "Next") takes the row.
    var alone = !question && list.filter(function (c) { return !c.keypad; }).length === 1;
    return list.map(function (c) {
      var slot;
      if (c.keypad && /^[1-9]$/.test(c.key)) slot = "k" + c.key;
      else if (question) slot = ++answer <= 2 ? "a" + answer : "";
      else slot = ++top <= 4 ? "c" + top : "";
      var wide = alone && !c.keypad;
      return {command: c, slot: slot, wide: wide, id: [slot, c.key, c.label, c.keypad ? 1 : 0, wide ? 1 : 0].join("\n")};
    });
  }

  // The key the finger came down on, and whether it had been shown long
  // enough then.
  var pressed = null;
  grid.addEventListener("pointerdown", function (e) {
    var b = e.target.closest ? e.target.closest("button") : null;
    pressed = b ? {button: b, ready: e.timeStamp - b.zarnelShownAt >= SHOWN_MS} : null;
  });
  // A press that ends anywhere else is forgotten once its click has had
  // its turn.
  ["pointerup", "pointercancel"].forEach(function (type) {
    grid.addEventListener(type, function () { setTimeout(function () { pressed = null; }, 0); });
  });

  function act(b, command, event) {
    if (!b.isConnected) return;
    var p = pressed;
    pressed = null;
    if (p) {
      // A pointer: the key it came down on, shown long enough by then.
      if (p.button !== b || !p.ready) return;
    } else if (performance.now() - b.zarnelShownAt < SHOWN_MS) {
      // The keyboard or a screen reader working the key.
      return;
    }
    window.zarnelPage.focusGame(event);
    window.dispatchEvent(keyEvent(command.key));
  }

  function makeKey(place) {
    var c = place.command;
    var b = document.createElement("button");
    b.type = "button";
    b.dataset.id = place.id;
    b.dataset.key = c.key;
    if (place.slot) b.style.gridArea = place.slot;
    if (place.wide) b.style.gridColumn = "1 / -1";
    if (c.keypad) {
      var at = keypadPlace(c.key);
      var arrow = document.createElement("span");
      arrow.className = "arrow";
      arrow.setAttribute("aria-hidden", "true");
      arrow.textContent = ARROWS[at.col + "," + at.row] || "";
      var digit = document.createElement("span");
      digit.className = "digit";
      digit.textContent = c.key;
      b.appendChild(arrow);
      b.appendChild(digit);
      b.setAttribute("aria-label", c.label + ", " + c.key);
    } else {
      b.textContent = c.label;
    }
    b.addEventListener("click", function (event) { act(b, c, event); });
    return b;
  }

  // Keys that stay (the same command in the same place) are kept as they
  // are, already shown; the others go, and the new ones start their time.
  function render(screen) {
    var want = places(screen);
    var keep = {};
    want.forEach(function (p) { keep[p.id] = true; });
    var have = {};
    Array.prototype.slice.call(grid.children).forEach(function (b) {
      if (keep[b.dataset.id] && !have[b.dataset.id]) have[b.dataset.id] = b;
      else b.remove();
    });
    var now = performance.now();
    want.forEach(function (p) {
      var b = have[p.id];
      if (!b) {
        b = makeKey(p);
        b.zarnelShownAt = now;
      }
      grid.appendChild(b);
    });
  }

  window.addEventListener("zarnel-screen", function (e) { render(e.detail); });
  if (window.zarnelLastScreen) render(window.zarnelLastScreen);
})();
