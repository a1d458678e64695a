#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ReleaseVersion.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"
#include "update/release/ReleaseMarker.h"
#include "updater/ReleaseFolders.h"

namespace {

using namespace updatertest;

struct ToolRun {
  bool succeeded;
  std::string output;  // standard output and error
};

ToolRun RunTool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {TARVIK_RELEASE_PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const testsupport::TProgramRun run = testsupport::RunProgram(command);
  return {run.exit_status == 0, run.out + run.err};
}

bool Succeeds(const std::vector<std::string>& arguments) { return RunTool(arguments).succeeded; }

TEST(ReleaseTool, KeygenPackAndVerifyKeepTheirInterface) {
  const TemporaryFolder keys;
  const TemporaryFolder app;
  const TemporaryFolder out;
  ASSERT_TRUE(Succeeds({"keygen", keys.File("secret"), keys.File("update.pub")}));
  struct stat info {};
  ASSERT_EQ(::stat(keys.File("secret").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(Succeeds({"keygen", keys.File("secret"), keys.File("other.pub")}));  // never over a key

  WriteFolder(app.Path(), NewRelease());
  EXPECT_FALSE(Succeeds({"pack", app.Path(), "1,03", keys.File("secret"), out.Path()}));
  ASSERT_TRUE(Succeeds({"pack", app.Path(), "1.03", keys.File("secret"), out.Path()}));
  EXPECT_TRUE(out.Has("tarvik-1.03.tar.gz"));
  EXPECT_TRUE(Succeeds({"verify", out.Path(), keys.File("update.pub")}));

  ASSERT_TRUE(Succeeds({"keygen", keys.File("other"), keys.File("other.pub")}));
  EXPECT_FALSE(Succeeds({"verify", out.Path(), keys.File("other.pub")}));
  std::string archive = out.Read("tarvik-1.03.tar.gz");
  archive.back() ^= 1;
  out.Write("tarvik-1.03.tar.gz", archive);
  EXPECT_FALSE(Succeeds({"verify", out.Path(), keys.File("update.pub")}));
}


TEST(ReleaseTool, TheBuiltProgramAndUpdaterCarryTheReleaseOfTheBuild) {
  EXPECT_EQ(update::ReadReleaseMarker(TARVIK_PROGRAM), TARVIK_RELEASE_VERSION);
  EXPECT_EQ(update::ReadReleaseMarker(TARVIK_UPDATER_PROGRAM), TARVIK_RELEASE_VERSION);
  EXPECT_EQ(update::ReadReleaseMarker(TARVIK_RELEASE_PROGRAM), std::nullopt) << "the reader's own text is no marker";
}

TEST(ReleaseTool, PackRefusesWhatWouldStrandUsersAndVerifyAppliesTheUpdatersLimits) {
  const TemporaryFolder keys;
  ASSERT_TRUE(Succeeds({"keygen", keys.File("new/deeper/secret"), keys.File("public/update.pub")}));
  struct stat info {};
  ASSERT_EQ(::stat(keys.File("new/deeper").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  const std::string secret = keys.File("new/deeper/secret");

  const TemporaryFolder app;
  const TemporaryFolder out;
  WriteFolder(app.Path(), NewRelease());
  WriteFolder(app.Path(), {{"update.pub", "key"}});
  ToolRun run = RunTool({"pack", app.Path(), "1.04", secret, out.Path()});
  EXPECT_FALSE(run.succeeded);
  EXPECT_NE(run.output.find("is release 1.03, not 1.04"), std::string::npos) << run.output;
  EXPECT_TRUE(Snapshot(out.Path()).empty());

  run = RunTool({"pack", app.Path(), "1.03", secret, out.Path()});
  ASSERT_TRUE(run.succeeded) << run.output;
  EXPECT_NE(run.output.find("packed   tools/tarvik-fetch\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("left out update.pub"), std::string::npos) << run.output;
  const TFolderSnapshot published = Snapshot(out.Path());
  EXPECT_FALSE(RunTool({"pack", app.Path(), "1.03", secret, out.Path()}).succeeded) << "the same release again";

  // Releases compare as decimal numbers.
  TFolderSnapshot ten = NewRelease();
  ten["tarvik"] = "*TARVIK-RELEASE-MARKER:1.10:END";
  ten["Updater.exe"] = "*TARVIK-RELEASE-MARKER:1.10:END";
  const TemporaryFolder app10;
  WriteFolder(app10.Path(), ten);
  const TemporaryFolder out9;
  out9.Write("mainappupdate.inf", "[APPLICATION]\r\nVersion=1.9\r\n");
  run = RunTool({"pack", app10.Path(), "1.10", secret, out9.Path()});
  EXPECT_FALSE(run.succeeded);
  EXPECT_NE(run.output.find("1.10 is older than 1.9"), std::string::npos) << run.output;

  // An installed folder holds the user's files: never packed, not even left out.
  WriteFolder(app.Path(), {{"Projects.dat", "mine"}, {"settings.ini", "[Update]"}});
  const TemporaryFolder out2;
  run = RunTool({"pack", app.Path(), "1.03", secret, out2.Path()});
  EXPECT_FALSE(run.succeeded);
  EXPECT_NE(run.output.find("holds the user's files (Projects.dat, settings.ini)"), std::string::npos) << run.output;
  EXPECT_TRUE(Snapshot(out2.Path()).empty());

  // A description the updater would not read past its limit.
  ASSERT_TRUE(Succeeds({"verify", out.Path(), keys.File("public/update.pub")}));
  out.Write("mainappupdate.inf", out.Read("mainappupdate.inf") + ";" + std::string(64 * 1024, 'x') + "\r\n");
  run = RunTool({"verify", out.Path(), keys.File("public/update.pub")});
  EXPECT_FALSE(run.succeeded);
  EXPECT_NE(run.output.find("the updater reads no more than 65536"), std::string::npos) << run.output;
  EXPECT_EQ(Snapshot(out.Path()).size(), published.size());
}

}  // namespace
