// The page's side of the browser backend (src/platform/web): loads the assets with a progress
// bar, keeps the canvas at the screen's size in device pixels, draws what the engine asks (the
// browser rasterises each SVG at the size it lands on the canvas, so pictures are crisp at any
// pixel ratio), plays sound through WebAudio, forwards pointer, key and visibility events, and
// exposes `window.dogweek` (probe, world points, controls) for the page's tests.
"use strict";

// The URL of a file of the build. A published site (scripts/web dist) names its files after their
// contents and lists the names in window.DOGWEEK_SITE, loaded before this script; the folder
// scripts/web builds has them as built.
// The game's keys (src/platform/include/platform/Keys.h, by their place in Key): arrows and WASD walk, Space and
// Enter press, Tab and Shift+Tab move the focus, 1-5 answer the tricks. Letters go by their place
// on the keyboard (e.code), so WASD works on any layout.
function listenToGameKeys(engine) {
  var byCode = {
    ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3, KeyW: 4, KeyS: 5, KeyA: 6, KeyD: 7,
    Space: 8, Enter: 8, NumpadEnter: 8, Digit1: 11, Digit2: 12, Digit3: 13, Digit4: 14, Digit5: 15,
    Numpad1: 11, Numpad2: 12, Numpad3: 13, Numpad4: 14, Numpad5: 15
  };
  var tabHeld = null;
  function gameKey(e) {
    if (e.code === "Tab") return e.shiftKey ? 10 : 9;
    return byCode.hasOwnProperty(e.code) ? byCode[e.code] : null;
  }
  window.addEventListener("keydown", function (e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    var k = gameKey(e);
    if (k === null) return;
    e.preventDefault();  // no scrolling by the arrows or Space, no leaving the game by Tab
    if (e.repeat) return;
    if (k === 9 || k === 10) tabHeld = k;
    engine._dw_web_key(1, k);
  });
  window.addEventListener("keyup", function (e) {
    var k = e.code === "Tab" ? tabHeld : gameKey(e);
    if (k === null) return;
    engine._dw_web_key(0, k);
  });
  // Keys let go while the page was away would stay held.
  window.addEventListener("blur", function () {
    for (var k = 0; k < 16; ++k) engine._dw_web_key(0, k);
  });
}

// The page's gamepads (the Gamepad API), polled once a frame by the engine (DW.pollPads) and handed
// to it by the buttons of src/platform/Gamepad.h, in its order: A B X Y, back, start, the shoulders,
// the d-pad, from the browser's standard layout. Only what changed since the last frame is sent;
// a pad that went away lets go of all it held in the engine. A pad the browser has not shown yet
// (most wait for a first button press) is not there.
var DWPads = (function () {
  // Standard layout index -> the engine's PadButton.
  var byIndex = { 0: 0, 1: 1, 2: 2, 3: 3, 8: 4, 9: 5, 4: 6, 5: 7, 12: 8, 13: 9, 14: 10, 15: 11 };
  var known = {};  // index -> { buttons: [..], axes: [x, y] } as last sent
  function pads() {
    try {
      return navigator.getGamepads ? Array.prototype.slice.call(navigator.getGamepads() || []) : [];
    } catch (err) {
      return [];  // a page without the permission: no pads
    }
  }
  function poll(engine) {
    var now = {};
    pads().forEach(function (pad) {
      if (pad && pad.connected && typeof pad.index === "number" && pad.index >= 0 && pad.index < 64) now[pad.index] = pad;
    });
    Object.keys(known).forEach(function (i) {
      if (!now[i]) {
        engine._dw_web_pad(1, +i, 0, 0);
        delete known[i];
      }
    });
    Object.keys(now).forEach(function (i) {
      var pad = now[i];
      if (!known[i]) {
        engine._dw_web_pad(0, +i, 0, 0);
        known[i] = { buttons: [], axes: [0, 0] };
      }
      var was = known[i];
      Object.keys(byIndex).forEach(function (b) {
        var button = pad.buttons && pad.buttons[b];
        var down = !!(button && (button.pressed || button.value > 0.5));
        if (down !== !!was.buttons[b]) {
          engine._dw_web_pad(2, +i, byIndex[b], down ? 1 : 0);
          was.buttons[b] = down;
        }
      });
      for (var a = 0; a < 2; ++a) {
        var v = pad.axes && typeof pad.axes[a] === "number" && isFinite(pad.axes[a]) ? pad.axes[a] : 0;
        if (v !== was.axes[a]) {
          engine._dw_web_pad(3, +i, a, v);
          was.axes[a] = v;
        }
      }
    });
  }
  // A buzz on every pad that has a motor.
  function rumble(strength, seconds) {
    pads().forEach(function (pad) {
      var motor = pad && pad.vibrationActuator;
      if (!motor || typeof motor.playEffect !== "function") return;
      try {
        var p = motor.playEffect("dual-rumble", {
          duration: Math.round(seconds * 1000), strongMagnitude: strength, weakMagnitude: strength
        });
        if (p && p.catch) p.catch(function () {});
      } catch (err) { /* a pad that cannot buzz */ }
    });
  }
  return { poll: poll, rumble: rumble };
})();

function siteUrl(name) {
  return (window.DOGWEEK_SITE && window.DOGWEEK_SITE[name]) || name;
}

var DW = (function () {
  var canvas = document.getElementById("game");
  var ctx = canvas.getContext("2d");
  var safe = document.getElementById("safe");
  var reported = {};    // pictures already logged as missing or broken
  var placeholders = 0; // placeholder pictures drawn since the start
  var clipped = false;
  var tinted = new Map(); // tinted copies, a few kept (most recently used last)
  var FONT = '"DejaVu Sans", sans-serif';
  // DejaVu Sans: ascent and line height per pixel of size (as the desktop's text library has them).
  var ASCENT = 0.928, LINE = 1.164;

  function rgba(r, g, b, a) {
    return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  }

  // ---- screen --------------------------------------------------------------------------------
  function ratio() { return window.devicePixelRatio || 1; }
  function resize() {
    var r = ratio();
    var w = Math.max(1, Math.round(window.innerWidth * r)), h = Math.max(1, Math.round(window.innerHeight * r));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  function inset(name) { return parseFloat(getComputedStyle(safe)[name]) || 0; }
  function screen() {
    resize();
    var r = ratio();
    return [canvas.width, canvas.height, inset("paddingLeft") * r, inset("paddingTop") * r,
            inset("paddingRight") * r, inset("paddingBottom") * r];
  }

  // ---- drawing -------------------------------------------------------------------------------
  function clear(r, g, b, a) {
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
  }
  function fillRect(x, y, w, h, r, g, b, a) {
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fillRect(x, y, w, h);
  }
  function setClip(on, x, y, w, h) {
    if (clipped) ctx.restore();
    clipped = !!on;
    if (!on) return;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  }
  function report(name, why) {
    if (reported[name]) return;
    reported[name] = true;
    console.log("Renderer: cannot draw picture '" + name + "': " + why);
  }
  function placeholder(x, y, w, h) {
    placeholders++;
    var cell = Math.max(4, Math.min(w, h) / 4);
    for (var cy = 0; cy * cell < h; cy++) {
      for (var cx = 0; cx * cell < w; cx++) {
        ctx.fillStyle = (cx + cy) % 2 ? "rgb(40,0,40)" : "rgb(255,0,255)";
        ctx.fillRect(x + cx * cell, y + cy * cell, Math.min(cell, w - cx * cell), Math.min(cell, h - cy * cell));
      }
    }
  }
  // The picture multiplied by a colour, its own transparency kept.
  function tint(img, name, w, h, r, g, b) {
    w = Math.max(1, Math.min(4096, Math.ceil(w)));
    h = Math.max(1, Math.min(4096, Math.ceil(h)));
    var key = name + "|" + w + "|" + h + "|" + r.toFixed(3) + "|" + g.toFixed(3) + "|" + b.toFixed(3);
    var hit = tinted.get(key);
    if (hit) {
      tinted.delete(key);
      tinted.set(key, hit);
      return hit;
    }
    var c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    var t = c.getContext("2d");
    t.drawImage(img, 0, 0, w, h);
    t.globalCompositeOperation = "multiply";
    t.fillStyle = rgba(r, g, b, 1);
    t.fillRect(0, 0, w, h);
    t.globalCompositeOperation = "destination-in";
    t.drawImage(img, 0, 0, w, h);
    tinted.set(key, c);
    if (tinted.size > 96) tinted.delete(tinted.keys().next().value);
    return c;
  }
  // False when the picture is still being decoded (pictures.js): nothing is drawn for it yet.
  function drawPicture(name, su, sv, sw, sh, x, y, w, h, rot, px, py, flipX, flipY, r, g, b, a) {
    var state = Pictures.state(name);
    if (state === "loading") return false;
    var img = state === "ready" ? Pictures.image(name) : null;
    ctx.save();
    ctx.globalAlpha = Math.max(0, Math.min(1, a));
    // Turn about the pivot, then mirror inside the rectangle, as the desktop renderer does.
    ctx.translate(x + px * w, y + py * h);
    if (rot) ctx.rotate(rot * Math.PI / 180);
    ctx.translate(-px * w + w / 2, -py * h + h / 2);
    if (flipX || flipY) ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    if (!img) {
      report(name, state === "broken" ? "the picture could not be decoded" : "no such picture");
      placeholder(-w / 2, -h / 2, w, h);
      ctx.restore();
      return true;
    }
    // The whole picture's size on screen, of which the source rectangle is the part shown.
    var fw = w / sw, fh = h / sh;
    var whole = su === 0 && sv === 0 && sw === 1 && sh === 1;
    if (!whole) {
      ctx.beginPath();
      ctx.rect(-w / 2, -h / 2, w, h);
      ctx.clip();
    }
    var src = (r < 0.999 || g < 0.999 || b < 0.999) ? tint(img, name, fw, fh, r, g, b) : img;
    ctx.drawImage(src, -w / 2 - su * fw, -h / 2 - sv * fh, fw, fh);
    ctx.restore();
    return true;
  }

  // ---- text ----------------------------------------------------------------------------------
  function lines(text, size, maxWidth) {
    ctx.font = size + "px " + FONT;
    var out = [];
    text.split("\n").forEach(function (para) {
      if (!(maxWidth > 0)) {
        out.push(para);
        return;
      }
      var words = para.split(" "), line = "";
      words.forEach(function (word) {
        var next = line ? line + " " + word : word;
        if (line && ctx.measureText(next).width > maxWidth) {
          out.push(line);
          line = word;
        } else {
          line = next;
        }
      });
      out.push(line);
    });
    return out;
  }
  function measureText(text, size, maxWidth) {
    var ls = lines(text, size, maxWidth), w = 0;
    ls.forEach(function (l) { w = Math.max(w, ctx.measureText(l).width); });
    return [Math.ceil(w), Math.round(ls.length * size * LINE)];
  }
  function drawText(text, x, y, w, h, size, r, g, b, a, align, wrap) {
    var ls = lines(text, size, wrap ? w : 0);
    var lh = size * LINE, top = y + (h - ls.length * lh) / 2;
    ctx.save();
    ctx.font = size + "px " + FONT;
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = align === 0 ? "left" : align === 2 ? "right" : "center";
    var ax = align === 0 ? x : align === 2 ? x + w : x + w / 2;
    ls.forEach(function (l, i) { ctx.fillText(l, ax, Math.round(top + i * lh + size * ASCENT)); });
    ctx.restore();
  }

  // ---- sound ---------------------------------------------------------------------------------
  var audio = null;       // the AudioContext, made on the first touch or key
  var buffers = {};       // clip -> AudioBuffer, or a Promise while it loads
  var channels = {};      // channel -> { clip, loop, volume, playing, source, gain }
  var FADE = 0.04;        // seconds: a stop fades instead of clicking

  // A score (NAME.score) lists clips, one a line, played back to back and round again; blank
  // lines and lines from "#" are skipped. The same rules as the desktop's reader: each section is
  // a plain .ogg name beside the score, at most 256 of them, so a score reaches nothing else.
  var MAX_SCORE_BYTES = 65536, MAX_SCORE_SECTIONS = 256;
  function readScore(text) {
    if (text.length > MAX_SCORE_BYTES) throw new Error("score is larger than " + MAX_SCORE_BYTES + " bytes");
    var sections = [];
    text.split("\n").forEach(function (raw, i) {
      var line = raw.trim();
      if (!line || line[0] === "#") return;
      if (!/^[A-Za-z0-9_.-]+\.ogg$/.test(line) || line[0] === "." || line.indexOf("..") >= 0)
        throw new Error("line " + (i + 1) + ": not a clip name: " + line.slice(0, 60));
      if (sections.length === MAX_SCORE_SECTIONS) throw new Error("more than " + MAX_SCORE_SECTIONS + " sections");
      sections.push(line);
    });
    if (!sections.length) throw new Error("no sections");
    return sections;
  }
  // Clips are Ogg Vorbis. The engine's clip reader tells each one's length before it is decoded,
  // so a clip is refused by the size it decodes to and the clips together stay bounded, as on the
  // desktop; the browser decodes it where it can, the engine's reader where it cannot (older
  // Safari has no Ogg Vorbis in decodeAudioData), so no phone is left silent.
  var MAX_CLIP_SAMPLES = 22050 * 360, MAX_HELD_SAMPLES = 22050 * 60 * 20, held = 0;
  var nativeOgg = (function () {
    try { return !!document.createElement("audio").canPlayType('audio/ogg; codecs="vorbis"'); } catch (e) { return false; }
  })();
  function inEngine(bytes, fn) {
    var at = Module._malloc(bytes.length);
    try {
      Module.HEAPU8.set(bytes, at);
      return fn(at, bytes.length);
    } finally {
      Module._free(at);
    }
  }
  function clipWhy() { return Module.UTF8ToString(Module._dw_web_clip_why()); }
  function engineDecode(bytes) {
    return inEngine(bytes, function (at, size) {
      var out = Module._dw_web_clip_decode(at, size);
      if (!out) throw new Error(clipWhy());
      var n = Module._dw_web_clip_count(), buf = audio.createBuffer(1, n, Module._dw_web_clip_rate());
      var samples = Module.HEAP16.subarray(out >> 1, (out >> 1) + n), ch = buf.getChannelData(0);
      for (var i = 0; i < n; i++) ch[i] = samples[i] / 32768;
      Module._dw_web_clip_done();
      return buf;
    });
  }
  function decodeClip(data) {
    var bytes = new Uint8Array(data);
    var length = inEngine(bytes, Module._dw_web_clip_length);
    if (length < 0) return Promise.reject(new Error(clipWhy()));
    if (length > MAX_CLIP_SAMPLES)
      return Promise.reject(new Error("decodes to " + length + " samples, more than the " + MAX_CLIP_SAMPLES + " allowed"));
    if (length > MAX_HELD_SAMPLES - held)
      return Promise.reject(new Error("decodes to " + length + " samples, more than the " + (MAX_HELD_SAMPLES - held) +
                                      " left of the sounds' memory"));
    held += length;
    var decoded = nativeOgg ? audio.decodeAudioData(data.slice(0)).catch(function () { return engineDecode(bytes); })
                            : Promise.resolve().then(function () { return engineDecode(bytes); });
    return decoded.catch(function (e) { held -= length; throw e; });
  }
  // A clip's AudioBuffer, or for a score the list of its sections' buffers (each decoded once).
  function load(clip) {
    if (buffers[clip] !== undefined)
      return buffers[clip] instanceof Promise ? buffers[clip] : Promise.resolve(buffers[clip]);
    var score = /\.score$/.test(clip);
    var p = fetch(siteUrl("audio/" + clip))
      .then(function (r) { if (!r.ok) throw new Error(r.status); return score ? r.text() : r.arrayBuffer(); })
      .then(function (data) {
        if (!score) return decodeClip(data);
        return Promise.all(readScore(data).map(load)).then(function (parts) {
          if (parts.some(function (b) { return !b; })) throw new Error("a section cannot be played");
          return parts;
        });
      })
      .then(function (buf) { buffers[clip] = buf; return buf; })
      .catch(function (e) {
        console.log("Audio: cannot play '" + clip + "'" + (e && e.message ? ": " + e.message : ""));
        buffers[clip] = null;
        return null;
      });
    buffers[clip] = p;
    return p;
  }
  // Plays a score's sections back to back on `gain`, each starting on the sample where the one
  // before ends; two are kept scheduled ahead so no seam waits for the page's script. Answers what
  // stopVoice needs of a source: stop(t) and onended.
  function playSections(parts, loop, gain) {
    var piece = { onended: null, stopped: false, sources: [] };
    var next = audio.currentTime, i = 0;
    function queue() {
      while (!piece.stopped && piece.sources.length < 2 && (loop || i < parts.length)) {
        var src = audio.createBufferSource();
        src.buffer = parts[i % parts.length];
        src.connect(gain);
        src.start(next);
        next += src.buffer.length / src.buffer.sampleRate;
        i++;
        src.onended = function () {
          piece.sources.shift();
          queue();
          if (!piece.sources.length && !piece.stopped && piece.onended) piece.onended();
        };
        piece.sources.push(src);
      }
    }
    piece.stop = function (t) {
      piece.stopped = true;
      piece.sources.forEach(function (src) { src.stop(t); });
    };
    queue();
    return piece;
  }
  function startChannel(ch, c) {
    if (!audio || c.source || !c.playing) return;
    load(c.clip).then(function (buf) {
      if (!buf || channels[ch] !== c || !c.playing || c.source) return;
      var gain = audio.createGain();
      gain.gain.value = c.volume;
      gain.connect(audio.destination);
      var src;
      if (Array.isArray(buf)) {
        src = playSections(buf, !!c.loop, gain);
      } else {
        src = audio.createBufferSource();
        src.buffer = buf;
        src.loop = !!c.loop;
        src.connect(gain);
        src.start();
      }
      src.onended = function () { if (channels[ch] === c && !c.loop) c.playing = false; };
      c.source = src;
      c.gain = gain;
    });
  }
  function stopVoice(c) {
    if (!c || !c.source) return;
    var t = audio.currentTime;
    c.gain.gain.setValueAtTime(c.gain.gain.value, t);
    c.gain.gain.linearRampToValueAtTime(0, t + FADE);
    c.source.stop(t + FADE);
    c.source.onended = null;
    c.source = null;
  }
  function audioPlay(ch, clip, loop, volume) {
    stopVoice(channels[ch]);
    // Before the first touch there is no sound: a loop waits for it, a single play is missed.
    var c = { clip: clip, loop: !!loop, volume: volume, playing: !!loop || !!audio, source: null, gain: null };
    channels[ch] = c;
    startChannel(ch, c);
  }
  function audioStop(ch) {
    var c = channels[ch];
    if (!c) return;
    c.playing = false;
    stopVoice(c);
  }
  function audioVolume(ch, volume) {
    var c = channels[ch];
    if (!c) return;
    c.volume = volume;
    if (c.gain) c.gain.gain.value = volume;
  }
  function audioOnce(clip, volume) {
    if (!audio) return;
    var asked = audio.currentTime;
    load(clip).then(function (buf) {
      if (!buf || audio.currentTime - asked > 0.3) return;  // too late to belong to its moment
      var gain = audio.createGain();
      gain.gain.value = volume;
      gain.connect(audio.destination);
      if (Array.isArray(buf)) {
        playSections(buf, false, gain);
        return;
      }
      var src = audio.createBufferSource();
      src.buffer = buf;
      src.connect(gain);
      src.start();
    });
  }
  function sounding() {
    return Object.keys(channels).filter(function (ch) { return channels[ch].source; })
      .map(function (ch) { return channels[ch].clip; });
  }
  function audioPlaying(ch) { return !!(channels[ch] && channels[ch].playing); }
  function unlockAudio() {
    if (!audio) {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      audio = new Ctx();
      Object.keys(channels).forEach(function (ch) { startChannel(ch, channels[ch]); });
    }
    if (audio.state === "suspended" && !document.hidden) audio.resume();
  }

  // ---- input ---------------------------------------------------------------------------------
  var pointer = null;  // the id of the pointer that is the game's one pointer
  function at(e) {
    var rect = canvas.getBoundingClientRect();
    return [(e.clientX - rect.left) * canvas.width / Math.max(1, rect.width),
            (e.clientY - rect.top) * canvas.height / Math.max(1, rect.height)];
  }
  function listen(engine) {
    canvas.addEventListener("pointerdown", function (e) {
      unlockAudio();
      if (pointer !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
      pointer = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a pointer already gone */ }
      var p = at(e);
      engine._dw_web_pointer(0, p[0], p[1]);
      e.preventDefault();
    });
    canvas.addEventListener("pointermove", function (e) {
      if (pointer !== null && e.pointerId !== pointer) return;
      if (pointer === null && e.pointerType !== "mouse") return;
      var p = at(e);
      engine._dw_web_pointer(1, p[0], p[1]);
    });
    function up(e) {
      if (e.pointerId !== pointer) return;
      pointer = null;
      var p = at(e);
      engine._dw_web_pointer(2, p[0], p[1]);
    }
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    // No page zoom or scroll over the game: pinches, double taps and long presses stay ours.
    ["touchstart", "touchmove", "gesturestart", "dblclick", "contextmenu"].forEach(function (t) {
      document.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false });
    });
    document.addEventListener("wheel", function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
    window.addEventListener("keydown", function (e) {
      unlockAudio();
      if (e.key === "Escape" && !e.repeat) {
        engine._dw_web_escape();
        e.preventDefault();
      }
    });
    listenToGameKeys(engine);
    DWBack.listen(function () { engine._dw_web_escape(); });
    document.addEventListener("visibilitychange", function () {
      if (document.hidden) {
        engine._dw_web_focus(0);
        if (audio) audio.suspend();
      } else {
        engine._dw_web_focus(1);
        if (audio) audio.resume();
      }
    });
    window.addEventListener("pagehide", function () { engine._dw_web_close(); });
    // Back from the browser's page cache the game has already closed: start it again.
    window.addEventListener("pageshow", function (e) { if (e.persisted) location.reload(); });
    window.addEventListener("resize", resize);
  }

  // After each frame the engine drew: the loading cover stays (or comes back) while the frame
  // lacked a picture not decoded yet, and lifts once a frame is whole.
  var covered = true, firstFrame = 0, drawn = false;
  function pictureBar() { document.getElementById("fill").style.width = Math.round(50 + 50 * Pictures.progress()) + "%"; }
  // The engine waits for the pictures without drawing (WebRunner): the bar moves as they come.
  Pictures.onProgress(function () { if (drawn && covered) pictureBar(); });
  function frameDone(incomplete) {
    var box = document.getElementById("loading");
    drawn = true;
    if (incomplete) {
      pictureBar();
      if (!covered) {
        covered = true;
        box.style.transition = "none";
        box.style.display = "flex";
        box.style.opacity = "1";
      }
      return;
    }
    if (!covered) return;
    covered = false;
    if (!firstFrame) {
      firstFrame = performance.now();
      if (window.dogweek) window.dogweek.firstFrame = firstFrame;
      Pictures.prefetchRest();
    }
    box.style.transition = "";
    box.style.opacity = "0";
    setTimeout(function () { if (!covered) box.style.display = "none"; }, 200);
  }

  // The tests' check of drawing only what changed (WebRenderer::CheckNextPartialFrame): the
  // canvas after a frame drawn in parts, against the same frame drawn whole. `redrawChecked` is
  // the count of pixels that differ, and the box round them. A picture drawn under a clip may
  // smooth its edges a few levels apart from the same drawn whole: a pixel differs when a colour
  // is off by more than a quarter, as something left behind or missed is.
  var redrawParts = null, redrawChecked = null;
  function redrawCheck(whole) {
    var w = canvas.width, h = canvas.height, now = ctx.getImageData(0, 0, w, h).data;
    if (!whole) {
      redrawParts = now;
      return;
    }
    var differ = 0, box = [w, h, -1, -1];
    for (var i = 0; i < now.length; i += 4) {
      if (Math.max(Math.abs(now[i] - redrawParts[i]), Math.abs(now[i + 1] - redrawParts[i + 1]),
                   Math.abs(now[i + 2] - redrawParts[i + 2])) <= 64) continue;
      var x = (i >> 2) % w, y = Math.floor((i >> 2) / w);
      differ++;
      box = [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)];
    }
    redrawParts = null;
    redrawChecked = { differ: differ, box: differ ? box : null };
  }

  // The game has quit: a page cannot close itself, so it says how to play again.
  function ended() {
    var box = document.getElementById("loading");
    document.getElementById("bar").style.display = "none";
    document.getElementById("message").textContent = "Thanks for playing. Reload the page to play again.";
    box.style.display = "flex";
    box.style.opacity = "1";
  }

  return {
    ended: ended, frameDone: frameDone, screen: screen, clear: clear, fillRect: fillRect, setClip: setClip, drawPicture: drawPicture,
    drawText: drawText, measureText: measureText, audioPlay: audioPlay, audioStop: audioStop,
    audioVolume: audioVolume, audioOnce: audioOnce, audioPlaying: audioPlaying, listen: listen,
    placeholders: function () { return placeholders; }, sounding: sounding, redrawCheck: redrawCheck,
    redrawChecked: function () { return redrawChecked; },
    checkRedraw: function (engine) { redrawChecked = null; engine._dw_web_check_redraw(); },
    ratio: function () { return canvas.width / Math.max(1, canvas.getBoundingClientRect().width); },
  };
})();

// ---- loading -------------------------------------------------------------------------------------
var Module = (function () {
  var fill = document.getElementById("fill");
  var loadingBox = document.getElementById("loading");
  var message = document.getElementById("message");
  var parts = { engine: 0, font: 0 };
  var engineReady = false, assetsReady = false, savesReady = false, started = false;

  function progress() {
    var done = Pictures.progress() * 0.4 + parts.font * 0.1 + parts.engine * 0.5;
    fill.style.width = Math.round(Math.min(1, done) * 100) + "%";
  }
  function fail(text) {
    message.textContent = text;
    console.error("dogweek: " + text);
  }
  function options() {
    var args = [], q = new URLSearchParams(location.search);
    if (q.get("scene")) args.push("--scene", q.get("scene"));
    if (q.get("seed")) args.push("--seed", q.get("seed"));
    return args;
  }
  function start() {
    if (!engineReady || !assetsReady || started) return;
    // The saves' keeper first learns whether another tab of the game keeps them.
    if (!savesReady) {
      DWSaves.whenReady(function () { savesReady = true; start(); });
      return;
    }
    started = true;
    DW.listen(Module);
    var status = Module.callMain(options());
    if (status) {
      fail("the game could not start (see the console)");
      return;
    }
    // The cover lifts with the first whole frame (DW.frameDone).
    window.dogweek.ready = true;
  }

  // Only the list of pictures is read before the start: each is fetched when first drawn.
  fetch(siteUrl("assets.json")).then(function (r) { return r.json(); }).then(function (list) {
    Pictures.setKnown(list.art);
    var font = document.fonts ? document.fonts.load('24px "DejaVu Sans"').then(function () { parts.font = 1; progress(); })
                              : Promise.resolve();
    return font;
  }).then(function () {
    assetsReady = true;
    start();
  }).catch(function (e) { fail("cannot load the game's files: " + e); });

  if ("serviceWorker" in navigator && window.isSecureContext) {
    // A new version of the site replaces the offline copy while this load runs the old one (the old
    // worker served it): the page reloads once so that the new version is what plays.
    var hadWorker = !!navigator.serviceWorker.controller, reloading = false;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      if (hadWorker && !reloading) {
        reloading = true;
        location.reload();
      }
    });
    window.addEventListener("load", function () { navigator.serviceWorker.register("sw.js").catch(function () {}); });
  }

  window.dogweek = {
    ready: false,
    probe: function () { return JSON.parse(Module.UTF8ToString(Module._dw_web_probe())); },
    // Page (CSS) pixels of a world point, for tapping it.
    worldToScreen: function (x, y) {
      var p = JSON.parse(Module.UTF8ToString(Module._dw_web_world_to_screen(x, y)));
      if (!p) return null;
      var r = DW.ratio();
      return [p[0] / r, p[1] / r];
    },
    // The controls a player could press now, in page pixels.
    controls: function () {
      var r = DW.ratio();
      return JSON.parse(Module.UTF8ToString(Module._dw_web_controls())).map(function (c) {
        return { path: c.path, x: c.x / r, y: c.y / r, w: c.w / r, h: c.h / r };
      });
    },
    placeholders: function () { return DW.placeholders(); },
    // Asks for the check of the next frame drawn in parts (DW.redrawCheck); its answer comes in
    // redrawChecked() once that frame is drawn.
    checkRedraw: function () { DW.checkRedraw(Module); },
    redrawChecked: function () { return DW.redrawChecked(); },
    // Bytes of the engine's own memory.
    memory: function () { return Module._dw_web_memory(); },
    // The notice on the screen about saves ("" when none), and whether another tab keeps them.
    savesNotice: function () { return DWSaves.notice(); },
    savesElsewhere: function () { return DWSaves.elsewhere(); },
    // The clips (or scores) the channels are sounding now.
    sounding: function () { return DW.sounding(); },
  };

  return {
    canvas: document.getElementById("game"),
    noInitialRun: true,
    locateFile: function (path) { return siteUrl(path); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    monitorRunDependencies: function (left) {
      parts.engine = left ? 0.5 : 1;
      progress();
    },
    onRuntimeInitialized: function () {
      parts.engine = 1;
      progress();
      engineReady = true;
      start();
    },
    onAbort: function (what) { fail("the game stopped: " + what); },
  };
})();
