// The screen as page text, from what the game publishes ("zarnel-screen"
// events on window, platform/web/screen_json.h): every line a reader hears,
// in reading order, in #screen-text, a polite live region; and what asks
// now, the verdict and what a tap does, in #now beside the touch keys.
//
// Only lines that changed are replaced, so a screen reader announces what
// is new (the next prompt, an echoed digit, "Invalid move!") rather than
// the whole screen at every turn.
(function () {
  "use strict";
  var root = document.getElementById("screen-text");
  if (!root) return;
  var ENDED = "The game has ended.";

  // Makes the children of box show the lines, keeping every child whose
  // line stays.
  function show(box, want) {
    var have = Array.prototype.slice.call(box.children), i = 0;
    want.forEach(function (text) {
      var k = i;
      while (k < have.length && have[k].textContent !== text) k++;
      if (k < have.length) {
        for (; i < k; i++) have[i].remove();
        i = k + 1;
        return;
      }
      var p = document.createElement("p");
      p.textContent = text;
      box.insertBefore(p, have[i] || null);
    });
    for (; i < have.length; i++) have[i].remove();
  }

  function setText(id, text) {
    var e = document.getElementById(id);
    if (e && e.textContent !== text) e.textContent = text;
  }

  function render(d) {
    d = d || {};
    var text = function (v) { return typeof v === "string" ? v : ""; };
    var lines = Array.isArray(d.lines) ? d.lines.filter(function (l) { return typeof l === "string" && l; }) : [];
    show(root, d.ended ? [ENDED] : lines);
    setText("prompt", d.ended ? ENDED : text(d.prompt));
    setText("status", d.ended ? "" : text(d.status));
    setText("tap", d.ended ? "" : text(d.tap));
  }

  window.addEventListener("zarnel-screen", function (e) { render(e.detail); });
  if (window.zarnelLastScreen) render(window.zarnelLastScreen);
})();
