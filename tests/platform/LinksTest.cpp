// Opening web links: only https:// links reach a backend, the headless one records them, and the
// desktop one starts its opener with the link as one argument, never through a shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Links.h"
#include "platform/sdl/DesktopLinks.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override { Links::ResetStatics(); }
  void TearDown() override { Links::ResetStatics(); }
  LogCapture log;
};

TEST_F(LinksTest, OnlyHttpsLinksWithAHostAndNoSpacesOpen) {
  struct Case {
    std::string link;
    bool opens;
  };
  const Case cases[] = {
      {"https://dejavu-fonts.github.io/", true},
      {"https://example.org/a?b=c&d=$(x);e", true},  // odd characters are the browser's business
      {"http://example.org/", false},
      {"HTTPS://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://example.org/", false},
      {" https://example.org/", false},
      {"https://", false},
      {"https:///etc", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {std::string("https://example.org/\0x", 21), false},
      {"", false},
      {"https://example.org/" + std::string(Links::kMaxLength, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.substr(0, 60));
    log.Clear();
    EXPECT_EQ(Links::Open(c.link), c.opens);
    if (c.opens) {
      ASSERT_FALSE(Links::Recorded().empty());
      EXPECT_EQ(Links::Recorded().back(), c.link);
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Lines().size(), 1u) << "one line per refusal";
      EXPECT_EQ(log.Lines()[0].rfind("Links: refused to open '", 0), 0u) << log.Lines()[0];
      EXPECT_LT(log.Lines()[0].size(), 200u);
      EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos);
    }
  }
  EXPECT_EQ(Links::Recorded().size(), 2u) << "refused links never reach the backend";
}

// A backend installed at start-up, before any link was asked for (as the desktop and the page do),
// takes the links; the probe's list of recorded ones stays empty, and clearing the backend brings
// recording back.
TEST_F(LinksTest, ABackendInstalledFirstTakesTheLinksAndRecordingComesBack) {
  struct Taker : LinkBackend {
    explicit Taker(std::vector<std::string>& into) : taken(into) {}
    void Open(const std::string& url) override { taken.push_back(url); }
    std::vector<std::string>& taken;
  };
  std::vector<std::string> taken;
  Links::SetBackend(std::make_unique<Taker>(taken));
  EXPECT_TRUE(Links::Recorded().empty());
  EXPECT_TRUE(Links::Open("https://example.org/a"));
  EXPECT_EQ(taken, std::vector<std::string>{"https://example.org/a"});
  EXPECT_TRUE(Links::Recorded().empty());

  Links::SetBackend(nullptr);
  EXPECT_TRUE(Links::Open("https://example.org/b"));
  EXPECT_EQ(Links::Recorded(), std::vector<std::string>{"https://example.org/b"});
  EXPECT_EQ(taken.size(), 1u);
}

// The opener here is a script that writes out how many arguments it got and the first one; a
// link read by a shell would have run the commands inside it.
TEST_F(LinksTest, TheDesktopStartsItsOpenerWithTheLinkAsOneArgument) {
  fs::path dir = dw::test::TestTempDir() / ("dogweek-links-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "args.txt", marker = dir / "ran";
  const fs::path opener = dir / "opener";
  {
    std::ofstream s(opener);
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
  }
  fs::permissions(opener, fs::perms::owner_all);
  fs::remove(marker);

  // Quotes of both kinds, so no way of quoting the link for a shell would keep it whole.
  const std::string m = marker.string();
  const std::string link = "https://example.org/'$(touch${IFS}" + m + ")'\"$(touch${IFS}" + m + ")\";touch${IFS}" + m +
                           "&`touch${IFS}" + m + "`";
  auto backend = std::make_unique<DesktopLinkBackend>(opener.string());
  DesktopLinkBackend* desktop = backend.get();
  Links::SetBackend(std::move(backend));
  EXPECT_TRUE(Links::Open(link));
  desktop->WaitForOpeners();

  std::ifstream in(out);
  std::string count, first;
  std::getline(in, count);
  std::getline(in, first);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(first, link);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(Links::Recorded().empty()) << "a real backend records nothing";
  fs::remove_all(dir);
}

// The browser an opener starts outlives the game: it must hold none of the game's files open (a
// save being written, the window's connection). The opener here lists what it was given.
TEST_F(LinksTest, TheDesktopOpenerInheritsNoOpenFileOfTheGame) {
  fs::path dir = TestTempDir("links-fds");
  const fs::path out = dir / "fds.txt", opener = dir / "opener", held = dir / "held-by-the-game";
  {
    std::ofstream s(opener);
    // The shell's files are named before its redirection of stdout adds one and moves fd 1.
    s << "#!/bin/sh\nset -- /proc/$$/fd/*\nls -l \"$@\" > '" << out.string() << "'\n";
  }
  fs::permissions(opener, fs::perms::owner_all);
  std::ofstream(held) << "progress";
  // Opened as a careless library would: without close-on-exec.
  int fd = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 3);

  auto backend = std::make_unique<DesktopLinkBackend>(opener.string());
  DesktopLinkBackend* desktop = backend.get();
  Links::SetBackend(std::move(backend));
  EXPECT_TRUE(Links::Open("https://example.org/"));
  desktop->WaitForOpeners();
  ::close(fd);

  std::ifstream in(out);
  std::map<int, std::string> fds;
  for (std::string l; std::getline(in, l);) {
    auto arrow = l.find(" -> ");
    if (arrow == std::string::npos) continue;  // the "total" line
    auto slash = l.rfind('/', arrow);
    fds[std::stoi(l.substr(slash + 1, arrow - slash - 1))] = l.substr(arrow + 4);
  }
  ASSERT_FALSE(fds.empty()) << "the opener ran";
  for (int standard : {0, 2}) EXPECT_EQ(fds[standard], "/dev/null") << "fd " << standard;
  EXPECT_EQ(fds[1], out.string()) << "stdout, as the opener itself redirected it";
  for (auto& [n, target] : fds) {
    if (n <= 2) continue;
    EXPECT_EQ(target, opener.string()) << "fd " << n << " is the game's " << target;
  }
}

TEST_F(LinksTest, AMissingOpenerIsLoggedNotFatal) {
  Links::SetBackend(std::make_unique<DesktopLinkBackend>("/nonexistent/opener"));
  EXPECT_TRUE(Links::Open("https://example.org/"));
  bool logged = false;
  for (auto& l : log.Lines()) logged |= l.rfind("Links: could not start /nonexistent/opener", 0) == 0;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace dw::test
