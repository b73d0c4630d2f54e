// The game's pictures, the SVG files under art/, fetched and decoded only when wanted: the page
// asks for a picture the first time the engine draws it, so the scene being entered comes first
// (its frame is held under the loading cover until they are ready), and once the game shows, the
// rest are decoded one at a time in the page's idle moments so a later scene seldom waits.
"use strict";

var Pictures = (function () {
  var known = null;  // the build's picture names (assets.json); until then every name is asked for
  var images = {};   // name -> HTMLImageElement, once asked for
  var done = {};     // name -> true once decoded or found broken
  var broken = {};   // name -> true when the browser could not decode it
  var asked = 0, ready = 0;
  var needed = {}, neededLeft = 0;  // pictures the engine drew while they were still loading
  var rest = [], idle = false;
  var onProgress = null;

  function want(name) {
    if (images[name]) return;
    var img = new Image();
    images[name] = img;
    asked++;
    function finish(ok) {
      if (done[name]) return;
      if (!ok) broken[name] = true;
      done[name] = true;
      ready++;
      if (needed[name]) neededLeft--;
      if (onProgress) onProgress();
    }
    img.onload = function () {
      // Decoded before it is drawn, so the first frame that shows it does not stall on it.
      if (img.decode) img.decode().then(function () { finish(true); }, function () { finish(true); });
      else finish(true);
    };
    img.onerror = function () { finish(false); };
    img.src = siteUrl("art/" + name);  // dogweek.js
  }

  // "ready", "loading", "broken" or "missing" (no such picture in the build).
  function state(name) {
    if (known && !known.has(name)) return "missing";
    if (!images[name]) want(name);
    if (!done[name]) {
      if (!needed[name]) {
        needed[name] = true;
        neededLeft++;
      }
      return "loading";
    }
    return broken[name] ? "broken" : "ready";
  }

  function step(deadline) {
    // Only with time to spare in this idle moment: a decode in the middle of a frame would show.
    while (rest.length && (!deadline || deadline.timeRemaining() > 8)) {
      var name = rest.shift();
      if (!images[name]) {
        want(name);
        break;
      }
    }
    if (rest.length) later();
  }
  function later() {
    if (window.requestIdleCallback) window.requestIdleCallback(step, { timeout: 2000 });
    else setTimeout(step, 50);
  }

  return {
    setKnown: function (names) { known = new Set(names); },
    // Called each time a picture is ready (or found broken).
    onProgress: function (fn) { onProgress = fn; },
    state: state,
    image: function (name) { return images[name]; },
    // Whether a picture the engine drew is still loading (the background ones do not count).
    pending: function () { return neededLeft > 0; },
    // Pictures asked for and ready, for the loading bar.
    progress: function () { return asked ? ready / asked : 1; },
    // The rest of the build's pictures, in the background.
    prefetchRest: function () {
      if (idle || !known) return;
      idle = true;
      known.forEach(function (name) { if (!images[name]) rest.push(name); });
      later();
    },
  };
})();
