// A phone's back gesture (and the browser's back button) would leave the page and the day with it:
// here it is the game's Escape, which pauses play and, again, resumes it. The page keeps one
// entry of its own on top of the history; going back lands below it, so the page hears it, puts
// the entry back and stays. The entry is first made on the player's first touch or key, as
// browsers pass over entries that a page made before anyone used it.
"use strict";

var DWBack = (function () {
  var guarded = false;
  function guard() {
    if (guarded) return;
    guarded = true;
    history.pushState({ dogweek: true }, "");
  }
  function listen(escape) {
    ["pointerdown", "keydown"].forEach(function (t) { window.addEventListener(t, guard, true); });
    window.addEventListener("popstate", function () {
      if (!guarded) return;
      guarded = false;
      escape();
      guard();
    });
  }
  return { listen: listen };
})();
