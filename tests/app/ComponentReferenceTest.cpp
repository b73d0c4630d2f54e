// The generated component reference must match what the loader accepts, so content authors
// never read a stale field list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Fixture.h"
#include "app/ComponentReference.h"
#include "app/Components.h"
#include "platform/TypeRegistry.h"
#include "platform/Ui.h"

namespace dw::test {
namespace {

TEST(ComponentReference, DocsMatchTheRegisteredComponents) {
  // The game's own list: the test fixture's registry also holds parts that only tests know.
  TypeRegistry game;
  RegisterComponents(game);
  std::ifstream in(std::string(DOGWEEK_ASSETS) + "/../docs/components.md");
  ASSERT_TRUE(in) << "docs/components.md is missing; run scripts/docs";
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), ComponentReferenceMarkdown(game)) << "docs/components.md is stale; run scripts/docs";
}

TEST(ComponentReference, EnumFieldsListTheirValueNames) {
  EXPECT_EQ(DescribeFieldType<TextAlign>(), "one of LEFT, CENTER, RIGHT");
  EXPECT_EQ(DescribeFieldType<std::vector<Ref<SceneObject>>>(), "array of object reference");
}

}  // namespace
}  // namespace dw::test
