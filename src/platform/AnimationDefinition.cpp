/*
 * Turns the JSON of an animation controller into an AnimationDefinition whose transitions and
 * conditions point at states and parameters by index, so names are resolved once, while parsing.
 * Load asks a process-wide cache first, then tries the folders in order and hands the first file
 * it finds to Parse. Parse reads parameters, then states, then the default state and the
 * transitions; that order matters because the later parts look up the earlier ones. A content
 * error found on the way becomes a null result and an error text naming the place.
 */
#include "platform/AnimationDefinition.h"

#include <map>
#include <stdexcept>

#include "platform/FileRead.h"

namespace dw {

namespace {

using Json = nlohmann::json;

// A controller is a few states and transitions; a file far larger is not one.
constexpr size_t kMaxAnimationFileBytes = 1u << 20;

// Lets a check at any depth, the stateRef lambda included, leave Parse in one step. Parse catches
// this type alone, so a new check has to throw it to end up as an error text.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Keyed by the bare name, so the folders given to Load play no part in a lookup. A null value is a
// remembered failure.
std::map<std::string, std::shared_ptr<const AnimationDefinition>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimationDefinition>> cache;
  return cache;
}

float Number(const Json& j, const std::string& where) {
  if (!j.is_number()) throw Bad(where + ": expected a number");
  return j.get<float>();
}

}  // namespace

int AnimationDefinition::FindParam(const std::string& n) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == n) return static_cast<int>(i);
  return -1;
}

// Parse relies on the -1 in two ways: to reject a reference to an unknown state and to notice that
// a name is still free.
int AnimationDefinition::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimationDefinition> AnimationDefinition::Parse(const Json& j, const std::string& name,
                                                                      std::string& error) {
  auto d = std::make_shared<AnimationDefinition>();
  d->name = name;
  try {
    if (!j.is_object()) throw Bad("expected an object");
    for (auto& [key, v] : j.items())
      if (key != "parameters" && key != "defaultState" && key != "states" && key != "transitions")
        throw Bad("unknown key '" + key + "'");

    if (j.contains("parameters")) {
      const Json& ps = j["parameters"];
      if (!ps.is_object()) throw Bad("parameters: expected an object of name: initial value");
      for (auto& [pn, v] : ps.items()) {
        AnimParam p;
        p.name = pn;
        // The JSON type of the initial value picks the kind: true gives a FLAG starting at 1, 0.5
        // a NUMBER, and "trigger" a TRIGGER whose initial stays 0.
        if (v.is_boolean()) {
          p.kind = AnimParamKind::FLAG;
          p.initial = v.get<bool>() ? 1.0f : 0.0f;
        } else if (v.is_number()) {
          p.kind = AnimParamKind::NUMBER;
          p.initial = v.get<float>();
        } else if (v == "trigger") {
          p.kind = AnimParamKind::TRIGGER;
        } else {
          throw Bad("parameters." + pn + ": expected true/false, a number or \"trigger\"");
        }
        // nlohmann::json walks an object by sorted key, so these indexes follow the alphabet and
        // not the file. Keys are unique in an object, hence no check for duplicates as with
        // states.
        d->params.push_back(p);
      }
    }

    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
      throw Bad("states: expected a non-empty array");
    for (size_t i = 0; i < j["states"].size(); ++i) {
      const Json& s = j["states"][i];
      std::string at = "states[" + std::to_string(i) + "]";
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
        throw Bad(at + ": expected an object with a name");
      AnimState st;
      st.name = s["name"].get<std::string>();
      // From here on errors name the state instead of its index.
      at = "state '" + st.name + "'";
      // Runs before this state is pushed, so it cannot find itself.
      if (d->FindState(st.name) >= 0) throw Bad(at + ": named twice");
      for (auto& [key, v] : s.items()) {
        if (key == "name") continue;
        if (key == "frames") {
          if (!v.is_array()) throw Bad(at + ".frames: expected an array of picture names");
          for (auto& f : v) {
            if (!f.is_string()) throw Bad(at + ".frames: expected picture names");
            st.frames.push_back(f.get<std::string>());
          }
        } else if (key == "frameRate") {
          st.frameRate = Number(v, at + ".frameRate");
          // Tests the value after narrowing to float, and as a negation so that NaN fails too.
          // AnimState::Length divides by it.
          if (!(st.frameRate > 0)) throw Bad(at + ".frameRate: must be above 0");
        } else if (key == "loop") {
          if (!v.is_boolean()) throw Bad(at + ".loop: expected true or false");
          st.loop = v.get<bool>();
        } else if (key == "speed") {
          // Zero and negative speeds are accepted.
          st.speed = Number(v, at + ".speed");
        } else {
          throw Bad(at + ": unknown key '" + key + "'");
        }
      }
      d->states.push_back(std::move(st));
    }

    // Without this key the default stays 0, the first state in the file, which exists because an
    // empty array was refused above.
    if (j.contains("defaultState")) {
      if (!j["defaultState"].is_string()) throw Bad("defaultState: expected a state name");
      d->defaultState = d->FindState(j["defaultState"].get<std::string>());
      if (d->defaultState < 0) throw Bad("defaultState: no state '" + j["defaultState"].get<std::string>() + "'");
    }

    if (j.contains("transitions")) {
      const Json& ts = j["transitions"];
      if (!ts.is_array()) throw Bad("transitions: expected an array");
      // Any-state transitions end up in front, each group keeping its file order. For idle to
      // walk, * to sleep, walk to idle, the result is * to sleep, idle to walk, walk to idle.
      std::vector<AnimTransition> any, specific;
      for (size_t i = 0; i < ts.size(); ++i) {
        const Json& t = ts[i];
        std::string at = "transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) throw Bad(at + ": expected an object");
        AnimTransition tr;
        // Resolves a required state name to its index. Only "from" treats "*" as any state (-1);
        // in "to" it is looked up like an ordinary name.
        auto stateRef = [&](const char* key) {
          if (!t.contains(key) || !t[key].is_string()) throw Bad(at + "." + key + ": expected a state name");
          std::string n = t[key].get<std::string>();
          if (std::string(key) == "from" && n == "*") return -1;
          int s = d->FindState(n);
          if (s < 0) throw Bad(at + "." + key + ": no state '" + n + "'");
          return s;
        };
        for (auto& [key, v] : t.items())
          if (key != "from" && key != "to" && key != "when" && key != "exitTime" && key != "toSelf")
            throw Bad(at + ": unknown key '" + key + "'");
        tr.from = stateRef("from");
        tr.to = stateRef("to");
        // A negative number here equals leaving the key out: with conditions there is no time to
        // wait for, without them it becomes 1 below.
        if (t.contains("exitTime")) tr.exitTime = Number(t["exitTime"], at + ".exitTime");
        if (t.contains("toSelf")) {
          if (!t["toSelf"].is_boolean()) throw Bad(at + ".toSelf: expected true or false");
          tr.toSelf = t["toSelf"].get<bool>();
        }
        if (t.contains("when")) {
          if (!t["when"].is_array()) throw Bad(at + ".when: expected an array of conditions");
          for (auto& c : t["when"]) {
            if (!c.is_object() || !c.contains("param") || !c["param"].is_string())
              throw Bad(at + ".when: each condition needs a \"param\"");
            std::string pn = c["param"].get<std::string>();
            AnimCondition cond;
            cond.param = d->FindParam(pn);
            if (cond.param < 0) throw Bad(at + ".when: no parameter '" + pn + "'");
            // The parameter's kind decides which keys a condition may hold. The size checks count
            // "param" too, so one stray key is an error.
            AnimParamKind kind = d->params[cond.param].kind;
            if (kind == AnimParamKind::FLAG) {
              if (!c.contains("is") || !c["is"].is_boolean() || c.size() != 2)
                throw Bad(at + ".when: flag '" + pn + "' needs \"is\": true or false");
              cond.op = c["is"].get<bool>() ? AnimCondition::Op::IS_TRUE : AnimCondition::Op::IS_FALSE;
            } else if (kind == AnimParamKind::NUMBER) {
              bool g = c.contains("greater"), l = c.contains("less");
              // g == l holds when both or neither are given. A range such as 0.2 to 0.5 therefore
              // takes two conditions on the same parameter, one "greater" and one "less".
              if (g == l || c.size() != 2) throw Bad(at + ".when: number '" + pn + "' needs \"greater\" or \"less\"");
              cond.op = g ? AnimCondition::Op::GREATER : AnimCondition::Op::LESS;
              cond.threshold = Number(c[g ? "greater" : "less"], at + ".when." + pn);
            } else {
              if (c.size() != 1) throw Bad(at + ".when: trigger '" + pn + "' takes no value");
              cond.op = AnimCondition::Op::TRIGGERED;
            }
            tr.when.push_back(cond);
          }
        }
        // A transition with nothing to wait for leaves at the end of the state's pass.
        if (tr.when.empty() && tr.exitTime < 0) tr.exitTime = 1;
        (tr.from < 0 ? any : specific).push_back(tr);
      }
      d->transitions = std::move(any);
      d->transitions.insert(d->transitions.end(), specific.begin(), specific.end());
    }
  } catch (const Bad& e) {
    // The half-built definition goes away with d, so a caller gets a complete one or null.
    error = "animation '" + name + "': " + e.what();
    return nullptr;
  }
  return d;
}

std::shared_ptr<const AnimationDefinition> AnimationDefinition::Load(const std::vector<std::string>& dirs,
                                                                     const std::string& name, std::string& error) {
  auto& cache = Cache();
  auto it = cache.find(name);
  // A name that failed before fails again without touching the disk, and with this general text;
  // the exact reason comes only from the call that tried the file.
  if (it != cache.end()) {
    if (!it->second) error = "animation '" + name + "' could not be loaded";
    return it->second;
  }
  std::shared_ptr<const AnimationDefinition> def;
  bool found = false;
  // A name containing ".." skips the search and is reported like a missing file.
  if (name.find("..") == std::string::npos) {
    for (auto& dir : dirs) {
      std::string path = dir + "/" + name + ".json";
      FileReadResult file = ReadBoundedFile(path, kMaxAnimationFileBytes);
      if (file.status == FileReadStatus::Missing) continue;
      // Set before the read status is checked: a file that exists but cannot be used ends the
      // search, so a later folder does not quietly stand in for it, and the error is not
      // overwritten below.
      found = true;
      if (!file) {
        error = path + ": " + file.why;
        break;
      }
      // The final false turns parse exceptions off; bad syntax yields a discarded value instead,
      // which has to be tested before Parse sees it.
      Json j = Json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
      if (j.is_discarded())
        error = dir + "/" + name + ".json: not valid JSON";
      else if (!(def = Parse(j, name, error)))
        error = dir + "/" + name + ".json: " + error;
      break;
    }
  }
  if (!found) error = "no file animations/" + name + ".json";
  cache[name] = def;
  return def;
}

// Definitions still held elsewhere live on through their shared_ptr; the next Load of a name reads
// its file again.
void AnimationDefinition::ClearCache() { Cache().clear(); }

}  // namespace dw
