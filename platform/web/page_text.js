// The page side of page_text.cpp (linked with --js-library): the screen's
// texts as a "zarnel-screen" event on window, and the player's
// prefers-reduced-motion.
mergeInto(LibraryManager.library, {
  zarnel_page_screen_text: function (json) {
    var detail = JSON.parse(UTF8ToString(json));
    window.dispatchEvent(new CustomEvent("zarnel-screen", { detail: detail }));
  },

  // Returns 1 when the player prefers less motion now, and passes on every
  // later change of mind.
  zarnel_page_motion_watch: function () {
    var query = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)");
    if (!query) return 0;
    var changed = function (e) {
      _zarnel_web_reduced_motion(e.matches ? 1 : 0);
    };
    query.addEventListener("change", changed);
    Module.zarnelMotion = { query: query, changed: changed };
    return query.matches ? 1 : 0;
  },

  zarnel_page_motion_unwatch: function () {
    var m = Module.zarnelMotion;
    if (m) m.query.removeEventListener("change", m.changed);
    Module.zarnelMotion = null;
  },
});
