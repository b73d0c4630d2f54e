// Small graphs and characters built in code for the npc tests.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Fixture.h"
#include "npc/NpcWalker.h"
#include "npc/PathManager.h"
#include "npc/PathNode.h"

namespace dw::test {

struct NodeDef {
  std::string name;
  Vec3 position;
  std::vector<std::string> connections;
  PathNode::ATTR role = PathNode::ATTR::NONE;
  float stayMin = 0;
  float stayMax = 0;
};

class NpcTest : public WorldTest {
 protected:
  // Builds the nodes as children of one group root, in the given order.
  Ref<SceneObject> BuildGraph(const std::vector<NodeDef>& defs) {
    auto group = std::make_shared<SceneObject>("Paths");
    for (auto& s : defs) {
      auto child = std::make_shared<SceneObject>(s.name);
      child->SetLocalPosition(s.position);
      auto node = child->Add<PathNode>();
      node->specialAttribute = s.role;
      node->stayTimeMin = s.stayMin;
      node->stayTimeMax = s.stayMax;
      nodes[s.name] = node;
      group->AddChild(child);
    }
    for (auto& s : defs)
      for (auto& c : s.connections) nodes[s.name]->nodeConnections.push_back(nodes.at(c));
    return world->AddRoot(group);
  }

  // A character at `at` with a PathManager over `group` and a part T (an NpcWalker or a character).
  template <class T>
  Ref<T> AddCharacter(Ref<SceneObject> group, Vec3 at, const std::string& name = "Walker") {
    auto obj = std::make_shared<SceneObject>(name);
    obj->SetLocalPosition(at);
    auto pm = obj->Add<PathManager>();
    pm->pathNodeGroup = group;
    auto part = obj->Add<T>();
    world->AddRoot(obj);
    return part;
  }

  Ref<PathNode> N(const std::string& name) { return nodes.at(name); }
  std::string NameOf(const Ref<PathNode>& n) { return n ? n->Object().Name() : "none"; }

  std::map<std::string, Ref<PathNode>> nodes;
};

}  // namespace dw::test
