#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// The page's DWSaves (page/saves.js) holds the records, decides whether this tab may write them and
// shows the notice when progress cannot be kept.
EM_JS(int, dw_js_storage_ok, (), { return DWSaves.available(); });
EM_JS(char*, dw_js_storage_get, (const char* key), {
  var v = DWSaves.get(UTF8ToString(key));
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
EM_JS(int, dw_js_storage_set, (const char* key, const char* value), {
  return DWSaves.set(UTF8ToString(key), UTF8ToString(value));
});
EM_JS(void, dw_js_storage_remove, (const char* key), { DWSaves.remove(UTF8ToString(key)); });
// clang-format on

namespace dw {
namespace {

class LocalStorageTextStore : public TextStore {
 public:
  std::optional<std::string> Get(const std::string& key) override {
    char* p = dw_js_storage_get(key.c_str());
    if (!p) return std::nullopt;
    std::string v(p);
    std::free(p);
    return v;
  }
  bool Set(const std::string& key, const std::string& value) override {
    return dw_js_storage_set(key.c_str(), value.c_str()) != 0;
  }
  void Remove(const std::string& key) override { dw_js_storage_remove(key.c_str()); }
};

}  // namespace

std::shared_ptr<TextStore> MakeBrowserTextStore() {
  if (dw_js_storage_ok()) return std::make_shared<LocalStorageTextStore>();
  return std::make_shared<MemoryTextStore>();
}

}  // namespace dw
