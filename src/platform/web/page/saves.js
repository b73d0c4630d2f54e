// The page's side of the saves (src/platform/web/WebStorage.cpp keeps each file as a record here):
// whether this tab may write them, and the notice shown when progress cannot be kept.
//
// Two tabs of the game at once would write their own days over each other, so the first tab keeps
// the saves: it holds a lock for as long as it lives (the browser lets it go when the tab closes
// or is killed). A tab opened meanwhile plays from the saves as they were when it started, writes
// nothing and says so; reloaded once the other tab is gone, it keeps the saves itself.
"use strict";

var DWSaves = (function () {
  var PREFIX = "dogweek:";
  var store = null;      // localStorage, or null where the browser refuses it
  var elsewhere = false; // another tab keeps the saves
  var decided = false, waiting = [];
  var NOTICE_MS = 12000, AGAIN_MS = 60000;
  var shownAt = -Infinity, shownText = "";

  try {
    store = window.localStorage;
    store.setItem(PREFIX + "probe", "1");
    store.removeItem(PREFIX + "probe");
  } catch (e) {
    store = null;
  }

  function decide(other) {
    elsewhere = other;
    decided = true;
    waiting.splice(0).forEach(function (fn) { fn(); });
  }
  if (store && navigator.locks && navigator.locks.request) {
    navigator.locks.request("dogweek-saves", { ifAvailable: true }, function (lock) {
      decide(!lock);
      // Held until the page goes: a promise that never settles.
      return lock ? new Promise(function () {}) : undefined;
    }).catch(function () { decide(false); });
  } else {
    // Without locks (a plain-http address other than localhost) tabs are not told apart.
    decide(false);
  }

  function notice(text) {
    var now = Date.now();
    if (text === shownText && now - shownAt < AGAIN_MS) return;
    shownText = text;
    shownAt = now;
    var box = document.getElementById("notice");
    if (!box) return;
    box.textContent = text;
    box.classList.add("shown");
    console.log("dogweek: " + text);
    setTimeout(function () { if (shownAt === now) box.classList.remove("shown"); }, NOTICE_MS);
  }
  function refuse() {
    notice(elsewhere ? "dogweek is open in another tab: progress made here is not kept. Close the other tab and reload this one to keep it."
                     : "Progress cannot be kept: the browser's storage is full or switched off.");
    return 0;
  }

  return {
    // Calls fn once it is known whether this tab keeps the saves.
    whenReady: function (fn) { if (decided) fn(); else waiting.push(fn); },
    // Whether saves last beyond this visit; where not, the notice says so at the start.
    available: function () {
      if (!store) notice("Progress cannot be kept: this browser keeps no storage for the game.");
      else if (elsewhere) refuse();
      return store ? 1 : 0;
    },
    get: function (key) {
      try { return store.getItem(PREFIX + key); } catch (e) { return null; }
    },
    // 1 when the whole record is written; 0 leaves the old one (full, switched off, another tab's).
    set: function (key, value) {
      if (elsewhere) return refuse();
      try {
        store.setItem(PREFIX + key, value);
        return 1;
      } catch (e) {
        return refuse();
      }
    },
    remove: function (key) {
      if (elsewhere) return refuse();
      try { store.removeItem(PREFIX + key); } catch (e) { return refuse(); }
      return 1;
    },
    elsewhere: function () { return elsewhere; },
    notice: function () { return document.getElementById("notice").classList.contains("shown") ? shownText : ""; },
  };
})();
