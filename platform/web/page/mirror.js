// The game's screen as text, for whoever cannot see the picture: the game
// sends the texts on its screen and the board in words as a "zarnel-screen"
// event on window whenever they change ({texts: [{text, x, y}], board},
// texts in reading order, x and y in screen pixels), and they are shown in
// the element #screen-text, a polite live region, as lines of readable text.
//
// Only lines that changed are replaced, so a screen reader announces what
// is new (the next prompt, an echoed digit, "Invalid move!") rather than
// the whole screen at every turn.
(function () {
  "use strict";
  var root = document.getElementById("screen-text");
  if (!root) return;

  // Readable without zooming: at least 16 CSS pixels whatever the page's
  // own size; in columns on a wide page, with room for a board screen's
  // texts kept even while there are fewer, so the picture beside it keeps
  // its size; never more than 40 % of the height, scrolled beyond that (so
  // it takes the keyboard focus too, to be scrolled by keys). Placed first,
  // so the page's own rules may restyle it.
  var style = document.createElement("style");
  style.textContent =
    "#screen-text { font-size: max(16px, 1rem); line-height: 1.4; color: #fff; background: #000;" +
    " padding: 4px 10px; min-height: 9.8em; max-height: 40vh; overflow-y: auto; flex: none; }" +
    "@media (min-width: 48em) { #screen-text { columns: 22em; column-gap: 2em; } }" +
    "#screen-text p { margin: 0; break-inside: avoid; }" +
    "#screen-text .screen-board { margin-top: 0.3em; color: #ff5; }";
  document.head.insertBefore(style, document.head.firstChild);
  if (!root.hasAttribute("tabindex")) root.tabIndex = 0;

  var lines = document.createElement("div");
  lines.className = "screen-lines";
  var board = document.createElement("div");
  board.className = "screen-board";
  root.appendChild(lines);
  root.appendChild(board);

  // The board's axis labels (the column digits along the top, the row
  // digits down the right edge) are left out: the board's words already
  // name every hole by column and row, and the labels would break the
  // prompts into scattered digits ("7 9 0" for the keypad's top line).
  function axisLabel(t) {
    return (t.y === 0 && /^[0-8]$/.test(t.text)) || (t.x >= 620 && /^[0-4]$/.test(t.text));
  }

  // Texts that start on the same pixel row make one line, left to right. A
  // text that begins right where the one before it ends in the 8-pixel
  // font (an echoed digit after its prompt) joins it without a blank.
  function toLines(texts) {
    var out = [], line = "", y = null, end = null;
    texts.filter(function (t) { return !axisLabel(t); }).forEach(function (t) {
      if (t.y !== y) {
        if (y !== null) out.push(line);
        line = t.text;
      } else {
        line += (t.x === end ? "" : " ") + t.text;
      }
      y = t.y;
      end = t.x + 8 * t.text.length;
    });
    if (y !== null) out.push(line);
    return out.map(function (l) { return l.replace(/\s+/g, " ").trim(); })
              .filter(function (l) { return l !== ""; });
  }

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

  var height = root.offsetHeight;
  window.addEventListener("zarnel-screen", function (e) {
    var d = e.detail || {};
    show(lines, toLines(d.texts || []));
    show(board, (d.board || "").split("\n").filter(function (l) { return l !== ""; }));
    // The page fits the picture into the room left when the window is
    // resized; text that grew or shrank changes that room too.
    if (root.offsetHeight !== height) {
      height = root.offsetHeight;
      window.dispatchEvent(new Event("resize"));
    }
  });
})();
