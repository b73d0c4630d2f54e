/*
 * Plays parsed script commands in step with the game's frames. Load or Queue fills one list, and
 * BeginFrame walks it with a forward index, turning input commands into calls on Input, Keys,
 * Gamepad and Screen. Probe, snapshot and quit commands wait in after_ until EndFrame, because
 * they concern the finished frame. One-frame presses are noted as they are made and let go when
 * the next BeginFrame starts. after_ points into the command list, so nothing may be queued
 * between BeginFrame and EndFrame: growth could move the commands.
 */
#include "platform/session/ScriptPlayer.h"

#include <filesystem>

#include "platform/FileRead.h"
#include "platform/Input.h"
#include "platform/Printable.h"
#include "platform/Screen.h"
#include "platform/session/RunnerServices.h"

namespace dw {

bool ScriptPlayer::Load(const std::string& file, std::string& error) {
  std::string text, why;
  if (!ReadBoundedText(file, kMaxScriptBytes, text, why)) {
    error = "cannot read script " + why;
    return false;
  }
  ScriptParse parsed = ParseScript(text, file);
  if (!parsed.error.empty()) {
    error = parsed.error;
    return false;
  }
  // Set only after both checks pass, so a failed load leaves the player as it was. next_ is not
  // touched, so load before the first frame.
  file_ = file;
  commands_ = std::move(parsed.commands);
  return true;
}

void ScriptPlayer::Queue(ScriptCommand command) {
  // Error messages start with file_, so commands queued without a script file are reported as
  // pipe:LINE.
  if (file_.empty()) file_ = "pipe";
  commands_.push_back(std::move(command));
}

bool ScriptPlayer::BeginFrame(long frame, std::string& error) {
  after_.clear();
  // Last frame's releases come before this frame's commands: a tap at frame 10 goes down in 10 and
  // up as 11 begins, so a tap at 11 is a new press.
  if (releaseNext_) {
    Input::PointerUp();
    releaseNext_ = false;
  }
  for (Key k : keysToRelease_) Keys::Release(k);
  keysToRelease_.clear();
  // The pad may have gone since: a button let go of a pad not there is nothing to let go.
  for (auto [pad, b] : padToRelease_) Gamepad::SetButton(pad, b, false);
  padToRelease_.clear();
  // Stops at the first command for another frame, so the list must stay in frame order: one queued
  // for a frame already played would hold back everything behind it.
  for (; next_ < commands_.size() && commands_[next_].frame == frame; ++next_) {
    const ScriptCommand& c = commands_[next_];
    using K = ScriptCommand::Kind;
    std::string at = file_ + ":" + std::to_string(c.line) + ": ";
    switch (c.kind) {
      case K::Down: Input::PointerDown({c.x, c.y}); break;
      case K::Move: Input::PointerMove({c.x, c.y}); break;
      case K::Up: Input::PointerUp(); break;
      case K::Tap:
        Input::PointerDown({c.x, c.y});
        releaseNext_ = true;
        break;
      case K::DownWorld:
      case K::TapWorld: {
        auto s = RunnerServices::worldToScreen ? RunnerServices::worldToScreen({c.x, c.y}) : std::nullopt;
        if (!s) {
          error = at + "no main camera to convert a world point";
          return false;
        }
        Input::PointerDown(*s);
        if (c.kind == K::TapWorld) releaseNext_ = true;
        break;
      }
      case K::Click: {
        auto p = RunnerServices::controlCenter ? RunnerServices::controlCenter(c.text) : std::nullopt;
        if (!p) {
          error = at + "no button or toggle at '" + c.text + "'";
          return false;
        }
        Input::PointerDown(*p);
        releaseNext_ = true;
        break;
      }
      case K::Key:
        if (auto k = KeyNamed(c.text)) {
          Keys::Press(*k);
          keysToRelease_.push_back(*k);
        } else {
          // A name KeyNamed does not know acts as Escape here, while key-down and key-up ignore
          // it.
          Input::Escape();
        }
        break;
      case K::KeyDown:
      case K::KeyUp:
        if (auto k = KeyNamed(c.text)) c.kind == K::KeyDown ? Keys::Press(*k) : Keys::Release(*k);
        break;
      case K::PadConnect:
      case K::PadDisconnect:
      case K::PadButton:
      case K::PadDown:
      case K::PadUp:
      case K::PadAxis:
        // The same calls the desktop's controller events make; what a pad cannot take (a tenth
        // pad, a button of a pad not connected) stops the run here, as a bad click does.
        if (std::string why = PadEvent(c); !why.empty()) {
          error = at + why;
          return false;
        }
        break;
      case K::Focus: Input::SetFocus(c.text == "gained"); break;
      case K::Screen:
        Screen::Set(c.width, c.height);
        Screen::SetInsets({c.insets[0], c.insets[1], c.insets[2], c.insets[3]});
        break;
      case K::Probe:
      case K::Snapshot:
      case K::Quit: after_.push_back(&c); break;
    }
  }
  return true;
}

std::string ScriptPlayer::PadEvent(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::PadConnect: return Gamepad::Connect(c.pad);
    case K::PadDisconnect: return Gamepad::Disconnect(c.pad);
    case K::PadAxis: return Gamepad::SetAxis(c.pad, *PadAxisNamed(c.text), c.x);
    default: break;
  }
  // The name is dereferenced unchecked, so it must be known to be good before the command gets
  // here.
  const PadButton b = *PadButtonNamed(c.text);
  std::string why = Gamepad::SetButton(c.pad, b, c.kind != K::PadUp);
  // Only a press the pad took is noted for release; pad-down is not noted and stays held.
  if (why.empty() && c.kind == K::PadButton) padToRelease_.emplace_back(c.pad, b);
  return why;
}

bool ScriptPlayer::EndFrame(const std::function<void()>& probe, const std::string& snapshotDir) {
  bool quit = false;
  // Quit does not end the loop: a snapshot listed after it in the same frame is still written.
  for (const ScriptCommand* c : after_) {
    using K = ScriptCommand::Kind;
    if (c->kind == K::Probe && probe) probe();
    if (c->kind == K::Snapshot) {
      std::string file = (std::filesystem::path(snapshotDir) / (c->text + ".png")).string();
      if (!RunnerServices::snapshot || !RunnerServices::snapshot(file)) {
        Complain("snapshot '" + file + "' could not be written");
        snapshotFailed_ = true;
      }
    }
    if (c->kind == K::Quit) quit = true;
  }
  after_.clear();
  return quit;
}

}  // namespace dw
