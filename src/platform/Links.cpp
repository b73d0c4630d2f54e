#include "platform/Links.h"

#include "platform/Log.h"
#include "platform/Printable.h"

namespace dw {
namespace {

class RecordingLinks : public LinkBackend {
 public:
  void Open(const std::string& url) override { requests.push_back(url); }
  std::vector<std::string> requests;
};

RecordingLinks* recorder = nullptr;

std::unique_ptr<LinkBackend>& Current() {
  static std::unique_ptr<LinkBackend> backend;
  if (!backend) {
    auto r = std::make_unique<RecordingLinks>();
    recorder = r.get();
    backend = std::move(r);
  }
  return backend;
}

}  // namespace

bool Links::IsOpenable(const std::string& url) {
  static const std::string scheme = "https://";
  if (url.size() > kMaxLength || url.compare(0, scheme.size(), scheme) != 0) return false;
  if (url.size() == scheme.size() || url[scheme.size()] == '/') return false;  // no host
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // Spaces and control characters have no place in a link, and would let one text read as two.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool Links::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    // A refused text from a scene file: the log line stays one short line.
    Log::Write("Links: refused to open '" + Printable(url, 120) + "' (only https:// links open)");
    return false;
  }
  Current()->Open(url);
  return true;
}

void Links::SetBackend(std::unique_ptr<LinkBackend> backend) {
  // Current() first: on the very first call it makes the recorder, which the new backend then
  // replaces, so `recorder` must be forgotten after it, not before.
  std::unique_ptr<LinkBackend>& current = Current();
  recorder = nullptr;
  current = std::move(backend);
  Current();
}

const std::vector<std::string>& Links::Recorded() {
  static const std::vector<std::string> none;
  Current();
  return recorder ? recorder->requests : none;
}

// Leaves no backend at all, as at start-up: the recording one comes back when first needed.
void Links::ResetStatics() {
  Current().reset();
  recorder = nullptr;
}

}  // namespace dw
