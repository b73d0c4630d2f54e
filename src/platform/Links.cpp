#include "platform/Links.h"

#include "RecordingSlot.h"
#include "platform/Log.h"
#include "platform/Printable.h"

namespace dw {
namespace {

class RecordingLinks : public LinkBackend {
 public:
  void Open(const std::string& url) override { recorded.push_back(url); }
  std::vector<std::string> recorded;
};

RecordingSlot<LinkBackend, RecordingLinks>& Slot() {
  static RecordingSlot<LinkBackend, RecordingLinks> slot;
  return slot;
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
  Slot().Get().Open(url);
  return true;
}

void Links::SetBackend(std::unique_ptr<LinkBackend> backend) { Slot().Set(std::move(backend)); }

const std::vector<std::string>& Links::Recorded() { return Slot().Recorded(); }

// Leaves no backend at all, as at start-up: the recording one comes back when first needed.
void Links::ResetStatics() { Slot().Reset(); }

}  // namespace dw
