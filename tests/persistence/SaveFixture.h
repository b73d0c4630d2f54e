// A small world for the save system: a data folder of its own, a build list in which "house" has
// build index 2, five saveable objects (one an active child of an inactive parent) and a controller
// with a day clock and a mood meter.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"

namespace dw::test {

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Active flags of the five saveable objects, in list order.
  std::vector<bool> Flags() const;
  void SetFlags(const std::vector<bool>& on);
  std::string LevelPath() const;  // the house's level file
  void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> ReadFile(const std::string& path) const;

  std::filesystem::path root;
  std::unique_ptr<World> world;
  Ref<HudGroupObj> hud;
  std::unique_ptr<LogCapture> log;
};

}  // namespace dw::test
